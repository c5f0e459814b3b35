// Links the word forms that a Hunspell dictionary lists as bare entries of their own (mostly
// plural genitives such as "очков" or "людей") to the entries whose paradigm lacks them.
#pragma once

#include <QString>

#include <utility>
#include <vector>

class Hunspell;

namespace FormLinks {

// (form, base form) pairs in UTF-8 lower case, found over the bare entries of the ".dic" file.
std::vector<std::pair<QString, QString>> find(Hunspell& speller, const QString& dicPath);

} // namespace FormLinks

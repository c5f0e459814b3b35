// INI files with Windows profile semantics: parsing, lookup, editing and the atomic write.
#include "platform/IniFile.h"

#include "platform/AtomicFile.h"
#include "platform/Cp1251.h"

#include <QFile>

#include <limits>

namespace {

// Section and key names match whatever their case, so "[Main]" and "[MAIN]" are one section for
// every lookup below.
bool sameName(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Fills `digit` with 0 to 15 for either case of hex letter; the caller still rejects a digit at or
// above its base, so "1a" fails as decimal.
bool isHexDigit(QChar c, int& digit) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') {
        digit = u - '0';
    } else if (u >= 'a' && u <= 'f') {
        digit = u - 'a' + 10;
    } else if (u >= 'A' && u <= 'F') {
        digit = u - 'A' + 10;
    } else {
        return false;
    }
    return true;
}

// Integer text as the class library reads it: a sign, then decimal digits or "$"/"0x" and hex
// digits (hex may fill all 32 bits, so "$FFFFFFFF" is -1), and nothing else.
bool parseInteger(QStringView s, int& out) {
    qsizetype i = 0;
    bool negative = false;
    // At most one sign, and it comes before any hex prefix: "-$10" gives -16, but "$-10" fails.
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
        negative = s[i] == u'-';
        ++i;
    }
    int base = 10;
    if (i < s.size() && s[i] == u'$') {
        base = 16;
        ++i;
    } else if (i + 1 < s.size() && s[i] == u'0' && (s[i + 1] == u'x' || s[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    // Nothing left after the sign or prefix ("", "-", "$", "0x") is no number.
    if (i >= s.size()) {
        return false;
    }
    // Hex may use all 32 bits; decimal stops at 2147483647, or at 2147483648 when negative so that
    // "-2147483648" still parses.
    const std::uint64_t limit = base == 16 ? std::numeric_limits<std::uint32_t>::max()
                                           : std::uint64_t(std::numeric_limits<int>::max()) + negative;
    std::uint64_t v = 0;
    for (; i < s.size(); ++i) {
        int digit = 0;
        if (!isHexDigit(s[i], digit) || digit >= base) {
            return false;
        }
        v = v * base + digit;
        // Checked after each digit, so `v` never grows past the limit times 16 plus 15 and the
        // 64-bit sum cannot wrap.
        if (v > limit) {
            return false;
        }
    }
    const auto bits = std::uint32_t(v);
    // The 32 bits are taken as two's complement: "$FFFFFFFF" gives bits 0xFFFFFFFF and then -1;
    // "-1" gives 0u - 1, also -1.
    out = negative ? int(0u - bits) : int(bits);
    return true;
}

// A value in matching quotes is given without them, as the profile functions do.
QString unquote(const QString& value) {
    // A value of two or more characters is needed, so a lone quote stays; "'abc'" gives abc, but a
    // mixed pair like "abc' is kept whole.
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == u'"' || first == u'\'') && value.back() == first) {
            return value.mid(1, value.size() - 2);
        }
    }
    return value;
}

// A line break inside a value would turn the rest of it into lines of its own.
QString oneLine(const QString& value) {
    QString v = value;
    // Each CR and each LF becomes its own space, so "a\r\nb" is stored as "a  b".
    v.replace(u'\r', u' ').replace(u'\n', u' ');
    return v;
}

} // namespace

IniFile::IniFile(QString fileName)
    : fileName_(std::move(fileName)) {
    QFile file(fileName_);
    // A missing file leaves no lines and `readable_` true, so the first updateFile() after a write
    // creates it.
    if (!file.exists()) {
        return;
    }
    // A file that exists but cannot be opened is marked unreadable so that updateFile() will not
    // overwrite it.
    if (!file.open(QIODevice::ReadOnly)) {
        readable_ = false;
        error_ = file.errorString();
        return;
    }
    load(file.readAll());
}

IniFile::IniFile(QString fileName, QByteArrayView bytes)
    : fileName_(std::move(fileName)) {
    load(bytes);
}

void IniFile::load(QByteArrayView bytes) {
    // A file with any CRLF, or with no LF at all (empty or one line), is written back with CRLF; a
    // file with only bare LFs keeps LF.
    crlf_ = bytes.contains("\r\n") || !bytes.contains('\n');
    const QString text = Cp1251::decode(bytes);
    // Splitting on LF and chopping a trailing CR reads both line-end styles alike.
    const auto rows = QStringView(text).split(u'\n');
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QStringView row = rows[i];
        if (row.endsWith(u'\r')) {
            row.chop(1);
        }
        // The line end of the last line leaves an empty piece behind it; it is no line.
        if (i + 1 == rows.size() && row.isEmpty()) {
            break;
        }
        lines_.push_back(parse(row.toString()));
    }
}

IniFile::Line IniFile::parse(const QString& text) {
    Line line;
    line.text = text;
    // Only the trimmed view decides the kind; `text` keeps the line as it was, so lines left
    // untouched are written back unchanged.
    const QStringView t = QStringView(text).trimmed();
    if (t.startsWith(u'[')) {
        // A header without "]" takes the rest of the line as its name: "[Main" names Main;
        // anything after "]" is ignored.
        const qsizetype close = t.indexOf(u']');
        line.kind = Kind::Section;
        line.name = (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed().toString();
        return line;
    }
    const qsizetype eq = t.indexOf(u'=');
    // Comment lines starting with ";" and lines without "=" stay in place as Other and never match
    // a lookup.
    if (t.startsWith(u';') || eq < 0) {
        return line;
    }
    line.kind = Kind::Key;
    // The first "=" splits the line, so "k = a=b" gives the key k and the value a=b.
    line.name = t.left(eq).trimmed().toString();
    line.value = t.mid(eq + 1).trimmed().toString();
    return line;
}

qsizetype IniFile::findSection(QStringView section) const {
    // The first header of that name wins; later sections with the same name are never searched.
    for (qsizetype i = 0; i < qsizetype(lines_.size()); ++i) {
        if (lines_[i].kind == Kind::Section && sameName(lines_[i].name, section)) {
            return i;
        }
    }
    return -1;
}

qsizetype IniFile::sectionEnd(qsizetype header) const {
    qsizetype i = header + 1;
    // A section runs up to the next header of any name or to the end of the file; lines before the
    // first header belong to no section.
    while (i < qsizetype(lines_.size()) && lines_[i].kind != Kind::Section) {
        ++i;
    }
    return i;
}

qsizetype IniFile::findKey(QStringView section, QStringView key) const {
    const qsizetype header = findSection(section);
    if (header < 0) {
        return -1;
    }
    const qsizetype end = sectionEnd(header);
    // Only the first section of that name is searched, and the first matching key in it wins.
    for (qsizetype i = header + 1; i < end; ++i) {
        if (lines_[i].kind == Kind::Key && sameName(lines_[i].name, key)) {
            return i;
        }
    }
    return -1;
}

QString IniFile::readString(QStringView section, QStringView key, const QString& defaultValue) const {
    const qsizetype at = findKey(section, key);
    return at < 0 ? defaultValue : unquote(lines_[at].value);
}

int IniFile::readInteger(QStringView section, QStringView key, int defaultValue) const {
    const qsizetype at = findKey(section, key);
    int v = 0;
    // Quotes are stripped before parsing, so "\"12\"" reads as 12; text that is no integer gives
    // the default.
    if (at < 0 || !parseInteger(unquote(lines_[at].value), v)) {
        return defaultValue;
    }
    return v;
}

bool IniFile::readBool(QStringView section, QStringView key, bool defaultValue) const {
    // The default goes in as 1 or 0, so a value such as "yes" yields the default while "2" yields
    // true.
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool IniFile::hasSection(QStringView section) const {
    return findSection(section) >= 0;
}

bool IniFile::hasKey(QStringView section, QStringView key) const {
    return findKey(section, key) >= 0;
}

QStringList IniFile::sections() const {
    QStringList names;
    for (const Line& line : lines_) {
        // Names are kept once each, in the spelling of their first header.
        if (line.kind == Kind::Section && !names.contains(line.name, Qt::CaseInsensitive)) {
            names.append(line.name);
        }
    }
    return names;
}

QStringList IniFile::sectionKeys(QStringView section) const {
    QStringList keys;
    const qsizetype header = findSection(section);
    if (header < 0) {
        return keys;
    }
    const qsizetype end = sectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        if (lines_[i].kind == Kind::Key && !keys.contains(lines_[i].name, Qt::CaseInsensitive)) {
            keys.append(lines_[i].name);
        }
    }
    return keys;
}

QStringList IniFile::sectionValues(QStringView section) const {
    QStringList values;
    for (const QString& key : sectionKeys(section)) {
        // Each value is the first occurrence of its key in the first section, quotes stripped.
        values.append(key + u'=' + readString(section, key, QString()));
    }
    return values;
}

void IniFile::writeString(QStringView section, QStringView key, const QString& value) {
    const QString v = oneLine(value);
    // Set even when the new value equals the old, so updateFile() will write.
    modified_ = true;
    if (const qsizetype at = findKey(section, key); at >= 0) {
        // The key keeps its spelling; only the value changes.
        lines_[at] = parse(lines_[at].name + u'=' + v);
        return;
    }
    qsizetype header = findSection(section);
    if (header < 0) {
        // A blank line is put before the new header unless the file is empty or already ends in a
        // blank line.
        if (!lines_.empty() && !QStringView(lines_.back().text).trimmed().isEmpty()) {
            lines_.push_back(parse(QString()));
        }
        lines_.push_back(parse(u'[' + section.toString() + u']'));
        header = qsizetype(lines_.size()) - 1;
    }
    // After the last non-blank line of the section, so blank lines still part sections.
    qsizetype at = sectionEnd(header);
    // The new key goes before any trailing blank lines: with the header at 0, "a=1" at 1, a blank
    // at 2 and "[B]" at 3, sectionEnd is 3, the blank moves `at` to 2, and the key lands at 2.
    while (at - 1 > header && QStringView(lines_[at - 1].text).trimmed().isEmpty()) {
        --at;
    }
    lines_.insert(lines_.begin() + at, parse(key.toString() + u'=' + v));
}

void IniFile::writeInteger(QStringView section, QStringView key, int value) {
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(QStringView section, QStringView key, bool value) {
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::deleteKey(QStringView section, QStringView key) {
    if (const qsizetype at = findKey(section, key); at >= 0) {
        // Only the first match goes; a duplicate of the key later in the section then becomes the
        // one read.
        lines_.erase(lines_.begin() + at);
        modified_ = true;
    }
}

void IniFile::eraseSection(QStringView section) {
    if (const qsizetype header = findSection(section); header >= 0) {
        // Removes the header and every line up to the next header; a later section of the same
        // name then becomes the one found.
        lines_.erase(lines_.begin() + header, lines_.begin() + sectionEnd(header));
        modified_ = true;
    }
}

bool IniFile::updateFile() {
    // Nothing changed: no write, and success.
    if (!modified_) {
        return true;
    }
    if (!readable_) {
        // Writing now would replace a file we could not read with our few keys.
        return false;
    }
    QString text;
    // Every line, the last included, is followed by the chosen line end.
    const QString eol = crlf_ ? QStringLiteral("\r\n") : QStringLiteral("\n");
    for (const Line& line : lines_) {
        text += line.text;
        text += eol;
    }
    // The text is encoded to Windows-1251 and written in one go; `error_` is passed in to receive
    // the failure message.
    if (!writeFileAtomically(fileName_, Cp1251::encode(text), &error_)) {
        return false;
    }
    // Cleared only after a successful write, so a failed write is tried again on the next call.
    modified_ = false;
    error_.clear();
    return true;
}

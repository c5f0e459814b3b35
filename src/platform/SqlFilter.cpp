// Filter expressions of data sets: a small parser and the comparison of one record.
#include "platform/SqlFilter.h"

#include "platform/SqlFolding.h"

namespace {

// Reads the filter text left to right from position i_, skipping spaces before each token.
// keyword() and symbol() leave the position unchanged when they fail, so parse() can try one
// operator after another.
class Lexer {
public:
    explicit Lexer(QStringView text)
        : s_(text) {}

    void skipSpaces() {
        while (i_ < s_.size() && s_[i_].isSpace()) {
            ++i_;
        }
    }
    bool atEnd() {
        skipSpaces();
        return i_ >= s_.size();
    }
    // A field name: letters, digits, "_" and "-", or any text in brackets.
    std::optional<QString> name() {
        skipSpaces();
        if (i_ < s_.size() && s_[i_] == u'[') {
            // A bracketed name runs to the first ']', so "[Last name]" gives "Last name" and a
            // name cannot itself hold ']'.
            const qsizetype close = s_.indexOf(u']', i_);
            if (close < 0) {
                return std::nullopt;
            }
            QString n = s_.mid(i_ + 1, close - i_ - 1).toString();
            i_ = close + 1;
            return n;
        }
        const qsizetype start = i_;
        // '-' counts as a name character, so "a-b" is read as one name and not as a subtraction.
        while (i_ < s_.size() && (s_[i_].isLetterOrNumber() || s_[i_] == u'_' || s_[i_] == u'-')) {
            ++i_;
        }
        return i_ > start ? std::optional<QString>(s_.mid(start, i_ - start).toString()) : std::nullopt;
    }
    bool keyword(QStringView word) {
        skipSpaces();
        if (s_.mid(i_, word.size()).compare(word, Qt::CaseInsensitive) != 0) {
            return false;
        }
        const qsizetype after = i_ + word.size();
        // A letter or digit right after the word means a longer word, so "ANDREW" is not read as
        // AND.
        if (after < s_.size() && s_[after].isLetterOrNumber()) {
            return false;
        }
        i_ = after;
        return true;
    }
    bool symbol(QStringView sym) {
        skipSpaces();
        if (s_.mid(i_, sym.size()) != sym) {
            return false;
        }
        i_ += sym.size();
        return true;
    }
    std::optional<QVariant> literal() {
        skipSpaces();
        if (i_ < s_.size() && s_[i_] == u'\'') {
            QString text;
            for (++i_; i_ < s_.size(); ++i_) {
                if (s_[i_] == u'\'') {
                    // A doubled apostrophe is one apostrophe inside the text: 'O''Brien' gives
                    // O'Brien.
                    if (i_ + 1 < s_.size() && s_[i_ + 1] == u'\'') {
                        text += u'\'';
                        ++i_;
                        continue;
                    }
                    ++i_;
                    return QVariant(text);
                }
                text += s_[i_];
            }
            // A text with no closing apostrophe is not a literal.
            return std::nullopt;
        }
        const qsizetype start = i_;
        while (i_ < s_.size() && (s_[i_].isDigit() || s_[i_] == u'.' || s_[i_] == u'-' || s_[i_] == u'+')) {
            ++i_;
        }
        bool ok = false;
        const double v = s_.mid(start, i_ - start).toDouble(&ok);
        return ok ? std::optional<QVariant>(QVariant(v)) : std::nullopt;
    }

private:
    QStringView s_;
    qsizetype i_ = 0;
};

} // namespace

std::optional<SqlFilter> SqlFilter::parse(const QString& text, const QSqlRecord& fields, QString& error) {
    SqlFilter f;
    Lexer lex(text);
    // Each pass reads one "name op literal" condition. The field is stored by its number in
    // `fields`, so matches() needs records with the same field order.
    do {
        const auto name = lex.name();
        if (!name) {
            error = QStringLiteral("Неверный фильтр: ") + text;
            return std::nullopt;
        }
        const int field = fields.indexOf(*name);
        if (field < 0) {
            error = QStringLiteral("Поле не найдено: ") + *name;
            return std::nullopt;
        }
        Op op = Op::Eq;
        // Two-character operators are tried first; otherwise "<=" would be read as "<" and the
        // literal would then start at "=".
        if (lex.symbol(u"<>")) {
            op = Op::Ne;
        } else if (lex.symbol(u"<=")) {
            op = Op::Le;
        } else if (lex.symbol(u">=")) {
            op = Op::Ge;
        } else if (lex.symbol(u"<")) {
            op = Op::Lt;
        } else if (lex.symbol(u">")) {
            op = Op::Gt;
        } else if (lex.symbol(u"=")) {
            op = Op::Eq;
        } else if (lex.keyword(u"LIKE")) {
            op = Op::Like;
        } else {
            error = QStringLiteral("Неверный фильтр: ") + text;
            return std::nullopt;
        }
        const auto value = lex.literal();
        // LIKE accepts only a text literal. A number after LIKE fails the parse.
        if (!value || (op == Op::Like && value->typeId() != QMetaType::QString)) {
            error = QStringLiteral("Неверный фильтр: ") + text;
            return std::nullopt;
        }
        f.conditions_.push_back({field, op, *value});
    } while (lex.keyword(u"AND"));
    // Leftover text fails the whole filter, so "A = 1 OR B = 2" stops at OR.
    if (!lex.atEnd()) {
        error = QStringLiteral("Неверный фильтр: ") + text;
        return std::nullopt;
    }
    return f;
}

bool SqlFilter::matches(const QSqlRecord& values) const {
    // Every condition must pass, and the first failing one ends the check.
    for (const Condition& c : conditions_) {
        const QVariant v = values.value(c.field);
        // A NULL field fails every operator, <> included.
        if (v.isNull()) {
            return false;
        }
        int order = 0;
        if (c.op == Op::Like) {
            // The literal is the pattern and the field value is the text it is matched against.
            if (!SqlFolding::like(c.value.toString(), v.toString())) {
                return false;
            }
            continue;
        }
        // A text literal compares with the folding collation order. A number literal converts the
        // field to a double, so "12" > 9 holds by value, and a field that is not numeric fails.
        if (c.value.typeId() == QMetaType::QString) {
            order = SqlFolding::compare(v.toString(), c.value.toString());
        } else {
            bool ok = false;
            const double d = v.toDouble(&ok);
            if (!ok) {
                return false;
            }
            const double w = c.value.toDouble();
            order = d < w ? -1 : d > w ? 1 : 0;
        }
        // The last branch is Ge, the only operator left after the others and Like.
        const bool pass = c.op == Op::Eq   ? order == 0
                          : c.op == Op::Ne ? order != 0
                          : c.op == Op::Lt ? order < 0
                          : c.op == Op::Gt ? order > 0
                          : c.op == Op::Le ? order <= 0
                                           : order >= 0;
        if (!pass) {
            return false;
        }
    }
    return true;
}

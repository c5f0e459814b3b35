// Natural order of strings.
#include "catalog/NaturalOrder.h"

#include <algorithm>

namespace {

// At most this many leading digits make the number, so that it fits in 64 bits.
constexpr int kMaxDigits = 18;

// The value of the run of leading digits and the length of the run (0: the string is plain).
int leadingNumber(QStringView s, qint64& value) {
    value = 0;
    int n = 0;
    while (n < s.size() && n < kMaxDigits && s[n] >= u'0' && s[n] <= u'9') {
        value = value * 10 + (s[n].unicode() - u'0');
        ++n;
    }
    return n;
}

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

} // namespace

int CompareNatural(const QString& a, const QString& b) {
    if (a == b) {
        return 0;
    }
    const QString ta = a.trimmed();
    const QString tb = b.trimmed();
    qint64 va = 0;
    qint64 vb = 0;
    const int na = leadingNumber(ta, va);
    const int nb = leadingNumber(tb, vb);
    if (na > 0 && nb > 0) {
        if (va != vb) {
            return va < vb ? -1 : 1;
        }
        return CompareNatural(ta.mid(na), tb.mid(nb));
    }
    if (na > 0) {
        return -1;
    }
    if (nb > 0) {
        return 1;
    }
    if (!ta.isEmpty() && !tb.isEmpty() && ta[0] == tb[0]) {
        int common = 0;
        while (common < ta.size() && common < tb.size() && ta[common] == tb[common] && !isDigit(ta[common])) {
            ++common;
        }
        return CompareNatural(ta.mid(common), tb.mid(common));
    }
    return ta.localeAwareCompare(tb);
}

void TMyStringList::Sort() {
    std::stable_sort(begin(), end(),
                     [](const QString& a, const QString& b) { return CompareNatural(a, b) < 0; });
}

// INI files with the semantics of the Windows profile functions: Windows-1251 text, sections and
// keys compared without regard to case, the first match wins, quotes around a value stripped.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

// The whole file is read once; writes change the copy in memory and updateFile() puts it on
// disk as a new file renamed over the old one, so a crash never leaves half a file. Lines that
// are not touched (comments, other keys, repeated sections) are written back as they were.
class IniFile {
public:
    explicit IniFile(QString fileName);
    // The file as if it held these bytes; nothing is read from disk.
    IniFile(QString fileName, QByteArrayView bytes);

    const QString& fileName() const { return fileName_; }
    // False when the file exists but could not be read; updateFile() then refuses to write.
    bool readable() const { return readable_; }

    // A key that is missing (or a section that is missing) gives the caller's default.
    QString readString(QStringView section, QStringView key, const QString& defaultValue) const;
    // Decimal, or hexadecimal with "$" or "0x"; anything else gives the default.
    int readInteger(QStringView section, QStringView key, int defaultValue) const;
    // An integer other than 0 is true; a value that is no integer gives the default.
    bool readBool(QStringView section, QStringView key, bool defaultValue) const;

    bool hasSection(QStringView section) const;
    bool hasKey(QStringView section, QStringView key) const;
    QStringList sections() const;
    // The keys of the first section of that name, in file order, each once.
    QStringList sectionKeys(QStringView section) const;
    // "key=value" for each key of sectionKeys(), the value as readString() gives it.
    QStringList sectionValues(QStringView section) const;

    // Replaces the value of the first matching key, or adds the key at the end of the first
    // matching section, or adds the section at the end of the file.
    void writeString(QStringView section, QStringView key, const QString& value);
    void writeInteger(QStringView section, QStringView key, int value);
    // Booleans are written as "1" and "0".
    void writeBool(QStringView section, QStringView key, bool value);
    void deleteKey(QStringView section, QStringView key);
    void eraseSection(QStringView section);

    bool modified() const { return modified_; }
    // Writes the file when something changed. False, with errorString(), when it cannot.
    bool updateFile();
    const QString& errorString() const { return error_; }

private:
    enum class Kind { Other, Section, Key };
    struct Line {
        QString text; // the line as it stands in the file, without its line end
        Kind kind = Kind::Other;
        QString name;  // section name or key
        QString value; // the key's value, spaces around it trimmed, quotes kept
    };

    void load(QByteArrayView bytes);
    static Line parse(const QString& text);
    // Index of the first section header of that name, or -1.
    qsizetype findSection(QStringView section) const;
    // One past the last line of the section that starts at `header`.
    qsizetype sectionEnd(qsizetype header) const;
    qsizetype findKey(QStringView section, QStringView key) const;

    QString fileName_;
    std::vector<Line> lines_;
    bool crlf_ = true;
    bool readable_ = true;
    bool modified_ = false;
    QString error_;
};

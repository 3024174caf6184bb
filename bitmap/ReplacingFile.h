// SPDX-License-Identifier: MIT
#pragma once

#include <QFile>
#include <QString>

namespace velix::bitmap {

// A file written whole under a temporary name beside its final one and renamed onto that name
// only when complete. The rename replaces the name itself: a symbolic link planted there is
// replaced, never followed, so it cannot point our bytes at a file elsewhere; a device or a
// pipe there is not replaced at all. Until the commit whatever stands at the name stays as it
// was; the temporary file goes with the object.
class ReplacingFile
{
public:
    explicit ReplacingFile(QString path) : m_path(std::move(path)) {}
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    bool open();
    bool write(const QByteArray& bytes);
    // Makes what was written durable and renames it onto the name.
    bool commit();
    // The system's words for the last open, write or commit that failed.
    QString errorString() const { return m_error; }

private:
    void discard();
    // Keeps the system's words for errno value `error`; returns false.
    bool fail(int error);

    QString m_path;
    QString m_temporary;
    int m_fd = -1;
    QString m_error;
};

} // namespace velix::bitmap

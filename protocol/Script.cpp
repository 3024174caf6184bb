// SPDX-License-Identifier: MIT
#include "protocol/Script.h"

#include "base/Result.h"
#include "base/UiText.h"
#include "protocol/BaudRates.h"
#include "protocol/ModuleText.h"
#include "protocol/Packet.h"
#include "protocol/ScriptText.h"

#include <QDir>
#include <QRegularExpression>

namespace velix::protocol {

namespace {

// One line being read: what is left of it, and the first problem found.
class LineReader
{
public:
    explicit LineReader(QStringView line) : m_line(line) {}

    // Blanks are skipped first, so a line of spaces, or of spaces and then a '#', counts as ended;
    // a '#' inside a quoted text is read by quotedText and never reaches this check.
    bool atEnd()
    {
        skipBlanks();
        return m_at >= m_line.size() || m_line[m_at] == u'#';
    }
    // The next word: everything up to a blank, a comment or a quote that follows it (so
    // PR"text" reads as PR and its text). A word that starts with a quote runs to a blank.
    QString word()
    {
        skipBlanks();
        const qsizetype start = m_at;
        while (m_at < m_line.size() && !m_line[m_at].isSpace() && m_line[m_at] != u'#' &&
               (m_at == start || m_line[m_at] != u'"'))
            ++m_at;
        return m_line.mid(start, m_at - start).toString();
    }
    base::Result<QString> quotedText()
    {
        skipBlanks();
        // On success the reader moves past the closing quote, so whatever follows is read next; on
        // failure the position stays where it was.
        const base::Result<QuotedText> text = readQuoted(m_line, m_at);
        if (!text)
            return base::fail(text.error());
        m_at = text->end;
        return text->text;
    }
    QString rest() const { return m_line.mid(m_at).trimmed().toString(); }

private:
    void skipBlanks()
    {
        while (m_at < m_line.size() && m_line[m_at].isSpace())
            ++m_at;
    }

    QStringView m_line;
    qsizetype m_at = 0;
};

// A whole number as a script writes it: an optional sign and decimal digits.
std::optional<long long> wholeNumber(const QString& word)
{
    // Twelve digits at most keep the value far inside long long, so toLongLong cannot overflow;
    // each parameter's own range is checked later.
    static const QRegularExpression form(QStringLiteral("^[+-]?[0-9]{1,12}$"));
    if (!form.match(word).hasMatch())
        return std::nullopt;
    return word.toLongLong();
}

QString commandName(const CommandSpec& spec)
{
    return QString::fromLatin1(spec.letters.data(), 2);
}

// Everything a line may still hold after its item: blanks and a comment.
base::Result<void> endsHere(LineReader& reader)
{
    if (reader.atEnd())
        return {};
    return base::fail(base::ui("줄 끝에 알 수 없는 내용이 있습니다: %1").arg(reader.rest()));
}

// The values of a command's parameters, each a whole number in its kind's range.
base::Result<std::vector<int>> readValues(LineReader& reader, const CommandSpec& spec,
                                          qsizetype count)
{
    std::vector<int> values;
    QStringList words;
    // All words up to the end are taken first, so a wrong count is reported with the number
    // actually written, for example two values for a command of three.
    while (!reader.atEnd())
        words << reader.word();
    if (words.size() != count) {
        return base::fail(base::ui("%1에는 값이 %2개 있어야 합니다 (%3개 있음)")
                              .arg(commandName(spec))
                              .arg(count)
                              .arg(words.size()));
    }
    for (qsizetype i = 0; i < count; ++i) {
        const ParamSpec& param = spec.params[size_t(i)];
        const std::optional<long long> value = wholeNumber(words[i]);
        const Range range = param.range();
        if (!value) {
            return base::fail(base::ui("%1의 %2: 정수가 아닙니다: %3")
                                  .arg(commandName(spec), QLatin1String(param.name), words[i]));
        }
        // Both bounds are allowed: with a range of 0 to 255, both 0 and 255 pass and 256 fails.
        if (*value < range.lo || *value > range.hi) {
            return base::fail(base::ui("%1의 %2: %3은(는) %4부터 %5까지여야 합니다")
                                  .arg(commandName(spec), QLatin1String(param.name), words[i])
                                  .arg(range.lo)
                                  .arg(range.hi));
        }
        values.push_back(int(*value));
    }
    return values;
}

// The rate command must name a rate the port can follow, as the panel's rate options do.
base::Result<void> rateSelectable(const ScriptItem& item)
{
    // Only the rate command gets this check; every other item passes.
    if (item.command->id != CommandId::BaudRate)
        return {};
    // A rate can lie inside its parameter's range and still not be one the port can follow, so it
    // is checked against the rate options as well.
    const std::optional<BaudOption> option = baudOption(item.values.front());
    if (option && option->selectable)
        return {};
    return base::fail(
        base::ui("%1의 %2: %3은(는) 고를 수 있는 통신 속도가 아닙니다 (%4)")
            .arg(commandName(*item.command), QLatin1String(item.command->params[0].name))
            .arg(item.values.front())
            .arg(selectableRates()));
}

base::Result<void> readCommand(LineReader& reader, const CommandSpec& spec, ScriptItem& item)
{
    item.command = &spec;
    // A BMP-file command cannot be written as a command line; its file is named only on a load
    // line.
    if (spec.tail == Tail::BmpFile) {
        return base::fail(
            base::ui("%1는 load 줄로 씁니다: load 파일 X Y 레이어").arg(commandName(spec)));
    }
    if (spec.tail == Tail::ZeroTerminatedText) {
        const base::Result<QString> text = reader.quotedText();
        if (!text)
            return base::fail(text.error());
        const ModuleText encoded = encodeCommandText(*text);
        if (!encoded.ok()) {
            return base::fail(encoded.reason());
        }
        // The packet head, then the text in the module's encoding, then a NUL that ends it;
        // asCommand expects the same final NUL when it prints these bytes back.
        item.bytes = startPacket(spec) + encoded.bytes + QByteArray(1, '\0');
        return endsHere(reader);
    }
    const base::Result<std::vector<int>> values =
        readValues(reader, spec, qsizetype(spec.params.size()));
    if (!values)
        return base::fail(values.error());
    item.values = *values;
    // The packet is built only after every value has passed its range, and the rate check then
    // runs on the built item.
    item.bytes = buildPacket(spec, item.values);
    return rateSelectable(item);
}

base::Result<void> readText(LineReader& reader, ScriptItem& item)
{
    const base::Result<QString> text = reader.quotedText();
    if (!text)
        return base::fail(text.error());
    const ModuleText encoded = encodeForModule(*text);
    if (!encoded.ok()) {
        return base::fail(encoded.reason());
    }
    // An empty quoted text would send nothing, so it is refused instead of becoming an item with
    // no bytes.
    if (encoded.bytes.isEmpty()) {
        return base::fail(base::ui("보낼 글이 비어 있습니다"));
    }
    item.bytes = encoded.bytes;
    return endsHere(reader);
}

base::Result<void> readHex(LineReader& reader, ScriptItem& item)
{
    static const QRegularExpression pair(QStringLiteral("^[0-9A-Fa-f]{2}$"));
    while (!reader.atEnd()) {
        const QString word = reader.word();
        if (!pair.match(word).hasMatch()) {
            return base::fail(
                base::ui("hex 뒤에는 두 자리 16진수의 바이트만 옵니다: %1").arg(word));
        }
        // Each word is one byte: "hex 1B 41" gives the two bytes 0x1B 0x41, while a word like 1B41
        // fails the pattern above.
        item.bytes += char(word.toInt(nullptr, 16));
    }
    if (item.bytes.isEmpty()) {
        return base::fail(base::ui("hex 뒤에 보낼 바이트가 없습니다"));
    }
    return {};
}

base::Result<void> readWait(LineReader& reader, ScriptItem& item)
{
    const QString word = reader.word();
    const std::optional<long long> ms = wholeNumber(word);
    // Both ends are allowed: 0 and kMaxScriptWaitMs pass, while -1 fails, and so does a missing
    // word, since wholeNumber gives nothing for an empty word.
    if (!ms || *ms < 0 || *ms > kMaxScriptWaitMs) {
        return base::fail(
            base::ui("wait 뒤에는 0부터 %1까지의 밀리초가 옵니다").arg(kMaxScriptWaitMs));
    }
    item.kind = ScriptItem::Kind::Wait;
    item.waitMs = int(*ms);
    return endsHere(reader);
}

base::Result<void> readPath(LineReader& reader, const QString& folder, ScriptItem& item)
{
    const base::Result<QString> path = reader.quotedText();
    if (!path)
        return base::fail(path.error());
    if (path->isEmpty()) {
        return base::fail(base::ui("경로가 비어 있습니다"));
    }
    // The system ends a path at its first NUL: "ok.bmp\x00.txt" would open ok.bmp.
    if (path->contains(QChar(u'\0'))) {
        return base::fail(base::ui("경로에 NUL 문자가 있습니다"));
    }
    // A relative path is joined to the script's folder and normalised: folder /s and
    // "../a/./b.bmp" give /a/b.bmp. An absolute path keeps its own place.
    item.path = QDir::cleanPath(QDir(folder).absoluteFilePath(*path));
    return {};
}

base::Result<void> readLoad(LineReader& reader, const QString& folder, ScriptItem& item)
{
    if (base::Result<void> path = readPath(reader, folder, item); !path)
        return path;
    item.kind = ScriptItem::Kind::Load;
    const CommandSpec& spec = command(CommandId::LoadBmp);
    item.command = &spec;
    // A load line that gives only a path takes the default place. Otherwise it must give every
    // parameter, since readValues reads to the end of the line.
    if (reader.atEnd()) {
        item.values = {kLoadX, kLoadY, kLoadLayer};
        return {};
    }
    const base::Result<std::vector<int>> values =
        readValues(reader, spec, qsizetype(spec.params.size()));
    if (!values)
        return base::fail(values.error());
    item.values = *values;
    return {};
}

// The item of one line, or nothing for a blank or comment line.
base::Result<void> readLine(QStringView line, const QString& folder,
                            std::optional<ScriptItem>& item)
{
    LineReader reader(line);
    if (reader.atEnd())
        return {};
    item.emplace();
    const QString word = reader.word();
    // Keywords match in any case; the command lookup below gets the word as it was written.
    const QString keyword = word.toLower();
    if (keyword == QLatin1String("text"))
        return readText(reader, *item);
    if (keyword == QLatin1String("backspace")) {
        item->bytes = QByteArray(1, kBackSpace);
        return endsHere(reader);
    }
    if (keyword == QLatin1String("hex"))
        return readHex(reader, *item);
    if (keyword == QLatin1String("wait"))
        return readWait(reader, *item);
    if (keyword == QLatin1String("download")) {
        item->kind = ScriptItem::Kind::Download;
        if (base::Result<void> path = readPath(reader, folder, *item); !path)
            return path;
        return endsHere(reader);
    }
    if (keyword == QLatin1String("load"))
        return readLoad(reader, folder, *item);
    // Any other first word must name a command of the table.
    const CommandSpec* spec = commandNamed(word);
    if (!spec) {
        return base::fail(word.isEmpty() ? base::ui("줄이 명령으로 시작해야 합니다")
                                         : base::ui("알 수 없는 명령입니다: %1").arg(word));
    }
    return readCommand(reader, *spec, *item);
}

// The line if it writes exactly these bytes, else nothing.
std::optional<QString> ifExact(const QString& line, QByteArrayView bytes)
{
    // Parses the line again with no folder and accepts it only when it gives a single Bytes item
    // with exactly these bytes, so every line printed this way reads back to the same bytes.
    const Script again = parseScript(line, QString());
    if (again.ok() && again.items.size() == 1 &&
        again.items.front().kind == ScriptItem::Kind::Bytes && again.items.front().bytes == bytes)
        return line;
    return std::nullopt;
}

std::optional<QString> asCommand(QByteArrayView bytes)
{
    // A command starts with ESC followed by the two letters of its row, so it needs at least three
    // bytes.
    if (bytes.size() < 3 || bytes[0] != kEsc)
        return std::nullopt;
    const CommandSpec* spec = findCommand(bytes[1], bytes[2]);
    if (!spec)
        return std::nullopt;
    QString line = commandName(*spec);
    if (spec->tail == Tail::ZeroTerminatedText) {
        // A text command is its three head bytes, then the text, then a final NUL; only the text
        // between them is decoded and quoted.
        if (bytes.size() < 4 || bytes.back() != '\0')
            return std::nullopt;
        return ifExact(line + u' ' + quoted(decodeFromModule(bytes.sliced(3, bytes.size() - 4))),
                       bytes);
    }
    // A command with no tail must match its row's length exactly; any other tail, such as a BMP
    // file, is not printed as a command.
    if (spec->tail != Tail::None || bytes.size() != spec->length())
        return std::nullopt;
    for (const int value : decodeParams(*spec, bytes))
        line += u' ' + QString::number(value);
    return ifExact(line, bytes);
}

QString relativeTo(const QString& path, const QString& folder)
{
    if (folder.isEmpty())
        return path;
    const QString relative = QDir(folder).relativeFilePath(path);
    // A path outside the folder starts with "..": folder /s and path /t/a.bmp give ../t/a.bmp, so
    // the absolute path is kept instead.
    return relative.startsWith(QLatin1String("..")) ? path : relative;
}

} // namespace

QString scriptErrorText(const QString& name, const ScriptError& error)
{
    // One arg() call, so a "%1" in a file's name stays as it is.
    return error.line > 0
               ? QStringLiteral("%1:%2: %3").arg(name, QString::number(error.line), error.message)
               : QStringLiteral("%1: %2").arg(name, error.message);
}

Script parseScript(QStringView text, const QString& folder, ItemsOnError onError)
{
    Script script;
    int number = 0;
    // Lines are split at LF and a trailing CR is dropped, so a file with CRLF endings reads the
    // same; numbers count from 1, with blank and comment lines counted too.
    for (QStringView line : text.split(u'\n')) {
        ++number;
        if (line.endsWith(u'\r'))
            line.chop(1);
        std::optional<ScriptItem> item;
        if (const base::Result<void> read = readLine(line, folder, item); !read) {
            if (onError == ItemsOnError::Dropped)
                script.items.clear();
            script.error = ScriptError{number, read.error()};
            return script;
        }
        if (item) {
            // The line number is set here, not in the readers, so every item carries the line it
            // came from.
            item->line = number;
            script.items.push_back(std::move(*item));
        }
    }
    return script;
}

QString printBytes(QByteArrayView bytes)
{
    if (bytes.size() == 1 && bytes[0] == kBackSpace)
        return QStringLiteral("backspace");
    if (const std::optional<QString> line = asCommand(bytes))
        return *line;
    // Only bytes that do not start with ESC are tried as text, and the round trip in ifExact
    // decides whether the text line is kept.
    if (!bytes.isEmpty() && bytes[0] != kEsc) {
        if (const auto line =
                ifExact(QStringLiteral("text ") + quoted(decodeFromModule(bytes)), bytes))
            return *line;
    }
    // Anything else falls back to hex: bytes 1B 00 with no command row for them print as "hex 1B
    // 00".
    return QStringLiteral("hex ") + QString::fromLatin1(bytes.toByteArray().toHex(' ').toUpper());
}

QString printWait(int ms)
{
    return QStringLiteral("wait %1").arg(ms);
}

QString printDownload(const QString& path, const QString& folder)
{
    return QStringLiteral("download ") + quoted(relativeTo(path, folder));
}

QString printLoad(const QString& path, int x, int y, int layer, const QString& folder)
{
    // Each path is quoted, so a name with blanks or quotes reads back as a single text.
    return QStringLiteral("load %1 %2 %3 %4")
        .arg(quoted(relativeTo(path, folder)))
        .arg(x)
        .arg(y)
        .arg(layer);
}

} // namespace velix::protocol

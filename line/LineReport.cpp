// SPDX-License-Identifier: MIT
#include "line/LineReport.h"

#include "base/UiText.h"
#include "bitmap/ReplacingFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSysInfo>
#include <QXmlStreamWriter>

#include <algorithm>

namespace velix::line {

namespace {

// A moment with its offset from UTC: Qt writes a local time without one, which a reader
// elsewhere (or after a change to summer time) could not place.
QJsonValue moment(const QDateTime& time)
{
    if (!time.isValid())
        return QJsonValue::Null;
    return time.toOffsetFromUtc(time.offsetFromUtc()).toString(Qt::ISODateWithMs);
}

QJsonValue textOrNull(const QString& text)
{
    return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
}

bool timed(const PortResult& result)
{
    return result.start.isValid() && result.end.isValid();
}

// Seconds to the millisecond, as JUnit readers take a time.
QString seconds(qint64 milliseconds)
{
    return QString::number(double(std::max<qint64>(milliseconds, 0)) / 1000.0, 'f', 3);
}

// XML 1.0 has no place for most control characters nor for half a surrogate pair, and a
// reader refuses the whole file for one: a port's name or a failure may hold any of them.
QString xmlText(const QString& text)
{
    QString clean;
    clean.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            clean += c;
            clean += text[++i];
            continue;
        }
        const char16_t u = c.unicode();
        const bool allowed = (u >= 0x20 || u == u'\t' || u == u'\n' || u == u'\r') &&
                             !c.isSurrogate() && u != 0xFFFE && u != 0xFFFF;
        clean += allowed ? c : QChar(QChar::ReplacementCharacter);
    }
    return clean;
}

QString caseName(const PortResult& result, CaseNames names)
{
    const QString port = result.byId.isEmpty()
                             ? result.port
                             : QStringLiteral("%1 (%2)").arg(result.port, result.byId);
    return names == CaseNames::Units ? QStringLiteral("%1. %2").arg(result.unit).arg(port) : port;
}

// What the port's run said: the answers one a line, then its unit and the bytes sent.
QString output(const PortResult& result)
{
    QString text;
    for (const QString& answer : result.answers)
        text += answer + u'\n';
    text += base::ui("모듈 번호: %1").arg(result.unit) + u'\n';
    text += base::ui("보낸 바이트: %1").arg(result.bytesSent) + u'\n';
    return text;
}

} // namespace

QByteArray jsonReport(const std::vector<PortResult>& results)
{
    QJsonArray ports;
    for (const PortResult& result : results) {
        QJsonObject port;
        port[QLatin1String("port")] = result.port;
        port[QLatin1String("byId")] = textOrNull(result.byId);
        port[QLatin1String("unit")] = result.unit;
        port[QLatin1String("start")] = moment(result.start);
        port[QLatin1String("end")] = moment(result.end);
        port[QLatin1String("seconds")] = timed(result)
                                             ? QJsonValue(double(result.milliseconds()) / 1000.0)
                                             : QJsonValue(QJsonValue::Null);
        port[QLatin1String("result")] = result.ok ? QStringLiteral("ok") : QStringLiteral("failed");
        port[QLatin1String("failure")] =
            result.ok ? QJsonValue(QJsonValue::Null) : QJsonValue(result.failure);
        port[QLatin1String("answers")] = QJsonArray::fromStringList(result.answers);
        port[QLatin1String("bytesSent")] = result.bytesSent;
        ports.append(port);
    }
    return QJsonDocument(ports).toJson(QJsonDocument::Indented);
}

QByteArray junitReport(const std::vector<PortResult>& results, CaseNames names)
{
    // The ports run side by side: the suite takes from the first start to the last end, not
    // the sum of their times.
    QDateTime first;
    QDateTime last;
    qsizetype failures = 0;
    for (const PortResult& result : results) {
        if (result.start.isValid() && (!first.isValid() || result.start < first))
            first = result.start;
        if (result.end.isValid() && (!last.isValid() || result.end > last))
            last = result.end;
        failures += result.ok ? 0 : 1;
    }
    const QString suiteTime = seconds(first.isValid() && last.isValid() ? first.msecsTo(last) : 0);
    const QString tests = QString::number(results.size());

    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("testsuites"));
    xml.writeAttribute(QStringLiteral("name"), QStringLiteral("velix send"));
    xml.writeAttribute(QStringLiteral("tests"), tests);
    xml.writeAttribute(QStringLiteral("failures"), QString::number(failures));
    xml.writeAttribute(QStringLiteral("errors"), QStringLiteral("0"));
    xml.writeAttribute(QStringLiteral("time"), suiteTime);
    xml.writeStartElement(QStringLiteral("testsuite"));
    xml.writeAttribute(QStringLiteral("name"), QStringLiteral("velix send"));
    xml.writeAttribute(QStringLiteral("tests"), tests);
    xml.writeAttribute(QStringLiteral("failures"), QString::number(failures));
    xml.writeAttribute(QStringLiteral("errors"), QStringLiteral("0"));
    xml.writeAttribute(QStringLiteral("skipped"), QStringLiteral("0"));
    xml.writeAttribute(QStringLiteral("time"), suiteTime);
    // The common schema's timestamp is local time to the second, without an offset (the JSON
    // report has the offsets).
    const QDateTime stamp = first.isValid() ? first : QDateTime::currentDateTime();
    xml.writeAttribute(QStringLiteral("timestamp"),
                       stamp.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
    xml.writeAttribute(QStringLiteral("hostname"), xmlText(QSysInfo::machineHostName()));
    for (const PortResult& result : results) {
        xml.writeStartElement(QStringLiteral("testcase"));
        xml.writeAttribute(QStringLiteral("name"), xmlText(caseName(result, names)));
        xml.writeAttribute(QStringLiteral("classname"), QStringLiteral("velix.send"));
        xml.writeAttribute(QStringLiteral("time"),
                           seconds(timed(result) ? result.milliseconds() : 0));
        if (!result.ok) {
            xml.writeStartElement(QStringLiteral("failure"));
            xml.writeAttribute(QStringLiteral("message"), xmlText(result.failure));
            xml.writeCharacters(xmlText(result.failure));
            xml.writeEndElement();
        }
        xml.writeTextElement(QStringLiteral("system-out"), xmlText(output(result)));
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

base::Result<void> writeReport(const QString& path, const QByteArray& bytes)
{
    bitmap::ReplacingFile file(path);
    if (file.open() && file.write(bytes) && file.commit())
        return {};
    return base::fail(base::ui("보고서를 저장하지 못했습니다: %1").arg(path) + u'\n' +
                      file.errorString());
}

} // namespace velix::line

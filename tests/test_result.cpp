// SPDX-License-Identifier: MIT
// The value-or-why result: a value and its error may share a type, and a value that can only
// be moved comes out whole.
#include "base/Result.h"

#include <QtTest>

#include <memory>

using velix::base::fail;
using velix::base::Result;

class TestResult : public QObject
{
    Q_OBJECT
private slots:
    void valueAndErrorOfOneType();
    void movedValueComesOutWhole();
    void voidSucceedsUnlessFailed();
    void otherErrorType();
};

Result<QString> nameOf(int code)
{
    if (code == 0)
        return fail(QStringLiteral("no such code"));
    return QStringLiteral("code %1").arg(code);
}

void TestResult::valueAndErrorOfOneType()
{
    const Result<QString> found = nameOf(7);
    QVERIFY(found.ok());
    QCOMPARE(found.value(), QStringLiteral("code 7"));
    const Result<QString> missing = nameOf(0);
    QVERIFY(!missing);
    QCOMPARE(missing.error(), QStringLiteral("no such code"));
    // An empty value is still a value, not a failure.
    const Result<QString> empty = QString();
    QVERIFY(empty.ok());
}

void TestResult::movedValueComesOutWhole()
{
    Result<std::unique_ptr<int>> made = std::make_unique<int>(42);
    QVERIFY(made);
    const std::unique_ptr<int> taken = std::move(made).value();
    QVERIFY(taken);
    QCOMPARE(*taken, 42);
}

void TestResult::voidSucceedsUnlessFailed()
{
    const Result<void> done{};
    QVERIFY(done.ok());
    const Result<void> failed = fail(QStringLiteral("disk full"));
    QVERIFY(!failed.ok());
    QCOMPARE(failed.error(), QStringLiteral("disk full"));
    // A failure that says nothing is still a failure.
    const Result<void> silent = fail(QString());
    QVERIFY(!silent);
}

void TestResult::otherErrorType()
{
    enum class Why { Missing, Busy };
    const Result<void, Why> busy = fail(Why::Busy);
    QVERIFY(!busy);
    QCOMPARE(busy.error(), Why::Busy);
    const Result<int, Why> number = 3;
    QCOMPARE(*number, 3);
}

QTEST_GUILESS_MAIN(TestResult)
#include "test_result.moc"

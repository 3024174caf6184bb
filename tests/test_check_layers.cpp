// SPDX-License-Identifier: MIT
// scripts/check-layers with the committed layers.txt, on a small tree of folders that keeps to
// it, and on the same tree with one fault in it: the check must name the fault's file and line.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Writes text to path after creating its parent folders; mode Append lets a test add lines after a
// file's existing ones. A failed QVERIFY2 here returns from this helper only, and QtTest still
// records the failure.
void write(const QString& path, const QByteArray& text,
           QIODevice::OpenMode mode = QIODevice::WriteOnly)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY2(file.open(mode), qPrintable(path));
    file.write(text);
}

// Copies from to to, creating to's parent folders first; QFile::copy fails when to already exists,
// so each temporary root must start empty.
void copy(const QString& from, const QString& to)
{
    QDir().mkpath(QFileInfo(to).path());
    QVERIFY2(QFile::copy(from, to), qPrintable(from));
}

// A tree as the table wants it. base/ and the folders above module/ but cli/ are left out, as
// a folder the table lists before it exists; cli/ reaches protocol/ only through the table.
void writeTree(const QString& root)
{
    write(root + "/protocol/CMakeLists.txt",
          "add_library(velix_protocol STATIC P.cpp)\n"
          "target_link_libraries(velix_protocol PUBLIC Qt6::Core)\n");
    write(root + "/protocol/P.cpp", "#include \"protocol/P.h\"\n#include <QString>\n");
    write(root + "/link/CMakeLists.txt",
          "add_library(velix_link STATIC L.cpp)\n"
          "target_link_libraries(velix_link PUBLIC Qt6::SerialPort)\n");
    write(root + "/link/L.cpp", "#include <QSerialPort>\n");
    write(root + "/module/CMakeLists.txt", "add_library(velix_module STATIC M.cpp)\n"
                                           "target_link_libraries(velix_module PUBLIC Qt6::Gui\n"
                                           "                     velix_protocol)\n");
    write(root + "/module/M.cpp", "#include \"protocol/P.h\"\n#include <QImage>\n");
    write(root + "/cli/CMakeLists.txt",
          "add_library(velix_cli STATIC C.cpp)\n"
          "target_link_libraries(velix_cli PUBLIC velix_module velix_link)\n"
          "add_executable(velix main.cpp)\n"
          "target_link_libraries(velix PRIVATE velix_cli)\n");
    write(root + "/cli/C.cpp",
          "#include \"cli/C.h\"\n#include \"protocol/P.h\"\n#include \"link/L.h\"\n");
    write(root + "/tests/CMakeLists.txt",
          "velix_add_test(test_m SOURCES test_m.cpp LIBS velix_module)\n"
          "velix_add_test(test_w SOURCES test_w.cpp LIBS velix_panels\n"
          "               Qt6::Widgets)\n");
}

} // namespace

class TestCheckLayers : public QObject
{
    Q_OBJECT
private slots:
    void faults_data();
    void faults();
};

void TestCheckLayers::faults_data()
{
    // Path under the temporary root, relative, that receives the appended bytes.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("appended");
    QTest::addColumn<QString>("expected"); // empty: the check passes

    // The appended bytes are empty, so faults writes nothing and cli/C.h is never created: this
    // row runs the unchanged tree.
    QTest::newRow("as the table wants") << "cli/C.h" << QByteArray() << "";
    QTest::newRow("include from above")
        << "protocol/P.cpp" << QByteArray("#include \"module/M.h\"\n")
        << "protocol/P.cpp:3: protocol/ may not include from module/";
    QTest::newRow("include from beside") << "module/M.cpp" << QByteArray("#include \"link/L.h\"\n")
                                         << "module/M.cpp:3: module/ may not include from link/";
    QTest::newRow("include without folder")
        << "module/M.cpp" << QByteArray("#include \"M.h\"\n")
        << "module/M.cpp:3: include \"M.h\" does not name its folder";
    QTest::newRow("Qt header of a module not given")
        << "link/L.cpp" << QByteArray("#include <QPainter>\n")
        << "link/L.cpp:2: link/ may not include <QPainter> (QtGui";
    QTest::newRow("widget header in cli")
        << "cli/C.cpp" << QByteArray("#include <QtWidgets/QLabel>\n")
        << "cli/C.cpp:4: cli/ may not include <QtWidgets/QLabel>";
    QTest::newRow("link line to a folder above")
        << "link/CMakeLists.txt"
        << QByteArray("target_link_libraries(velix_link PRIVATE velix_module)\n")
        << "link/CMakeLists.txt:3: velix_link links velix_module: link/ may not use module/";
    QTest::newRow("Qt module on a call's second line")
        << "protocol/CMakeLists.txt"
        << QByteArray("target_link_libraries(velix_protocol PUBLIC # the painter\n    Qt6::Gui)\n")
        << "protocol/CMakeLists.txt:3: velix_protocol links Qt6::Gui, a Qt module protocol/ may "
           "not use";
    QTest::newRow("a program with widgets")
        << "cli/CMakeLists.txt" << QByteArray("target_link_libraries(velix PRIVATE Qt6::Widgets)\n")
        << "cli/CMakeLists.txt:5: velix links Qt6::Widgets";
    QTest::newRow("a library of no folder")
        << "cli/CMakeLists.txt"
        << QByteArray("target_link_libraries(velix_cli PUBLIC velix_tools)\n")
        << "cli/CMakeLists.txt:5: velix_cli links velix_tools, the library of no folder";
    // demos/ and extras/ do not exist, so Append creates their CMakeLists.txt holding only this
    // line. Their expected messages give no line number.
    QTest::newRow("a folder without its library")
        << "demos/CMakeLists.txt" << QByteArray("add_library(velix_demo_scripts STATIC D.cpp)\n")
        << "demos/CMakeLists.txt: defines no library velix_demos";
    QTest::newRow("a layer the table lacks")
        << "extras/CMakeLists.txt" << QByteArray("add_library(velix_extras STATIC E.cpp)\n")
        << "extras/CMakeLists.txt: velix_extras is a layer's library, but layers.txt does not list "
           "extras";
    QTest::newRow("a widget-free layer's test with widgets")
        << "tests/CMakeLists.txt"
        << QByteArray("velix_add_test(test_x SOURCES test_x.cpp LIBS velix_protocol)\n"
                      "target_link_libraries(test_x PRIVATE Qt6::Widgets)\n")
        << "tests/CMakeLists.txt:4: test_x links Qt6::Widgets, but its layers' tests may not";
    // Rows for layers.txt append a row to the committed table copied into the root, so the fault
    // lies in the table itself.
    QTest::newRow("the table uses a folder below")
        << "layers.txt" << QByteArray("tools      later          Core              no-widgets\n")
        << "tools uses later, which is not listed above it";
    QTest::newRow("the table's column unknown")
        << "layers.txt" << QByteArray("tools      cli            Core              maybe\n")
        << "the tests column says widgets or no-widgets, not maybe";
}

void TestCheckLayers::faults()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, appended);
    QFETCH(QString, expected);

    // Each row gets a fresh root, so no earlier row's appended lines or copies remain.
    QTemporaryDir root;
    QVERIFY(root.isValid());
    copy(VELIX_SOURCE_DIR "/scripts/check-layers", root.filePath("scripts/check-layers"));
    copy(VELIX_SOURCE_DIR "/layers.txt", root.filePath("layers.txt"));
    writeTree(root.path());
    // Rows with empty bytes leave the tree exactly as writeTree made it.
    if (!appended.isEmpty())
        write(root.filePath(file), appended, QIODevice::Append);

    QProcess check;
    // Runs the copied script through bash, so it need not be executable after the copy.
    check.start("bash", {root.filePath("scripts/check-layers")});
    // Gives the script at most 60 seconds; a timeout fails the row.
    QVERIFY(check.waitForFinished(60'000));
    // Only standard error is read: it is where every expected message is looked for, and it is
    // printed when a check fails.
    const QString said = QString::fromUtf8(check.readAllStandardError());
    if (expected.isEmpty()) {
        QVERIFY2(check.exitCode() == 0, qPrintable(said));
    } else {
        // Exit code 1 marks found problems. The expected text is matched as a substring, so a row
        // names only the message's start.
        QCOMPARE(check.exitCode(), 1);
        QVERIFY2(said.contains(expected), qPrintable(said));
        QVERIFY2(said.contains("1 layering problem(s)"), qPrintable(said)); // that fault alone
    }
}

QTEST_GUILESS_MAIN(TestCheckLayers)
#include "test_check_layers.moc"

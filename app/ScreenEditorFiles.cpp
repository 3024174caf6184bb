// SPDX-License-Identifier: MIT
// The screen editor's files: open, save, save as, the PNG export, the question before a change
// is lost, and what the settings remember.
#include "app/ScreenEditor.h"

#include "applogic/Settings.h"
#include "applogic/TrafficScript.h"
#include "base/UiText.h"
#include "bitmap/Picture.h"
#include "bitmap/ScriptReader.h"
#include "module/ScreenPng.h"
#include "panels/ScriptEdit.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace velix::app {

namespace {

QString scriptFilter()
{
    return base::ui("명령 스크립트 (*.velix);;모든 파일 (*)");
}

} // namespace

void ScreenEditor::remember(applogic::Settings& settings)
{
    m_settings = &settings;
    if (const QString folder = settings.editorFolder(); QFileInfo(folder).isDir())
        m_folder = folder;
}

void ScreenEditor::showEditor()
{
    // The last script comes back when the editor holds nothing of the user's yet.
    if (m_settings && m_path.isEmpty() && !isModified() && m_edit->document()->isEmpty()) {
        if (const QString last = m_settings->editorFile(); QFileInfo(last).isFile())
            openFile(last);
    }
    show();
    raise();
    activateWindow();
    m_edit->setFocus();
}

bool ScreenEditor::isModified() const
{
    return m_edit->document()->isModified();
}

QString ScreenEditor::shownName() const
{
    return m_path.isEmpty() ? base::ui("제목 없음") : QDir::toNativeSeparators(m_path);
}

// Where relative paths of the script are read from: its own folder, or for a script not yet
// saved the folder the dialogs open in.
QString ScreenEditor::folder() const
{
    if (!m_path.isEmpty())
        return QFileInfo(m_path).absolutePath();
    return m_folder.isEmpty() ? QDir::currentPath() : m_folder;
}

void ScreenEditor::setPath(const QString& path)
{
    m_path = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
    const QString name = m_path.isEmpty() ? base::ui("제목 없음") : QFileInfo(m_path).fileName();
    setWindowTitle(base::ui("화면 편집기") + QStringLiteral(" - ") + name + QStringLiteral("[*]"));
    if (m_path.isEmpty())
        return;
    m_folder = QFileInfo(m_path).absolutePath();
    if (m_settings) {
        m_settings->setEditorFile(m_path);
        m_settings->setEditorFolder(m_folder);
    }
}

bool ScreenEditor::keepChanges()
{
    if (!isModified())
        return true;
    const QMessageBox::StandardButton answer =
        m_ask ? m_ask()
              : QMessageBox::question(
                    this, windowTitle(),
                    base::ui("%1에 저장하지 않은 변경이 있습니다. 저장하시겠습니까?")
                        .arg(shownName()),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                    QMessageBox::Save);
    if (answer == QMessageBox::Save)
        return save();
    return answer == QMessageBox::Discard;
}

bool ScreenEditor::openFile(const QString& path)
{
    if (!keepChanges())
        return false;
    // A regular file only, as the panel's run reads it: a pipe would hold the window.
    const bitmap::ScriptText read = bitmap::readScriptFile(path, bitmap::ScriptSource::RegularFile);
    if (!read) {
        say(protocol::scriptErrorText(QDir::toNativeSeparators(path), read.error()));
        return false;
    }
    setPath(path);
    m_edit->setPlainText(*read);
    m_edit->document()->setModified(false);
    redraw();
    return true;
}

void ScreenEditor::takeOver(const QString& path, bool modified)
{
    setPath(path);
    m_edit->document()->setModified(modified);
    redraw();
}

void ScreenEditor::open()
{
    if (!keepChanges())
        return;
    const QString path = m_chooseOpen
                             ? m_chooseOpen()
                             : QFileDialog::getOpenFileName(this, base::ui("스크립트 열기"),
                                                            m_folder, scriptFilter());
    if (!path.isEmpty())
        openFile(path);
}

bool ScreenEditor::writeTo(const QString& path)
{
    if (const base::Result<void> saved = applogic::saveScript(path, m_edit->toPlainText());
        !saved) {
        say(saved.error());
        return false;
    }
    setPath(path);
    m_edit->document()->setModified(false);
    say(base::ui("%1에 저장했습니다.").arg(shownName()));
    redraw(); // the messages now name the file, and its folder holds the relative paths
    return true;
}

bool ScreenEditor::save()
{
    return m_path.isEmpty() ? saveAs() : writeTo(m_path);
}

bool ScreenEditor::saveAs()
{
    const QString start =
        m_path.isEmpty() ? QDir(m_folder).filePath(QStringLiteral("screen.velix")) : m_path;
    QString path = m_chooseSave ? m_chooseSave()
                                : QFileDialog::getSaveFileName(this, base::ui("스크립트 저장"),
                                                               start, scriptFilter());
    if (path.isEmpty())
        return false;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".velix");
    return writeTo(path);
}

bool ScreenEditor::exportPng()
{
    // Drawn again now rather than taken from the view, which may lag the text by a keystroke.
    const applogic::ScriptPreview preview =
        applogic::drawPreview({m_edit->toPlainText(), folder(), shownName(), 0});
    if (!preview.error.isEmpty()) {
        say(base::ui("스크립트에 오류가 있어 PNG로 내보내지 않았습니다: %1").arg(preview.error));
        return false;
    }
    const QFileInfo script(m_path.isEmpty() ? QDir(m_folder).filePath(QStringLiteral("screen"))
                                            : m_path);
    const QString start = script.path() + u'/' + script.completeBaseName() + QStringLiteral(".png");
    const QString path = m_choosePng
                             ? m_choosePng()
                             : QFileDialog::getSaveFileName(this, base::ui("PNG로 내보내기"), start,
                                                            base::ui("PNG 그림 (*.png)"));
    if (path.isEmpty())
        return false;
    const base::Result<QByteArray> png = module::screenPng(preview.screen);
    if (!png) {
        say(png.error());
        return false;
    }
    if (const base::Result<void> written = bitmap::writePicture(path, *png); !written) {
        say(written.error());
        return false;
    }
    say(base::ui("화면을 %1에 저장했습니다.").arg(QDir::toNativeSeparators(path)));
    return true;
}

} // namespace velix::app

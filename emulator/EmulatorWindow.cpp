#include "EmulatorWindow.h"

#include "ItemLog.h"
#include "LcdView.h"

#include <QLabel>
#include <QVBoxLayout>

EmulatorWindow::EmulatorWindow(const QString& ptyPath, QWidget* parent)
    : QWidget(parent), m_ptyPath(ptyPath)
{
    setWindowTitle(QStringLiteral("VELIX 에뮬레이터"));
    m_lcd = new LcdView(this);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblEmulatorStatus"));
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse); // the path is copied often
    // As wide as the screen and no wider: a long line of text must not stretch the window.
    m_status->setFixedWidth(m_lcd->width());
    setStatus(QStringLiteral("받은 명령 없음"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_lcd);
    layout->addWidget(m_status);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void EmulatorWindow::showItem(const velix::emulator::DecodedItem& item)
{
    setStatus(QStringLiteral("마지막: ") + velix::emulator::describe(item));
}

void EmulatorWindow::showProblem(const QString& message)
{
    setStatus(message);
}

void EmulatorWindow::setStatus(const QString& text)
{
    const QString line = QStringLiteral("가상 단자 %1 · %2").arg(m_ptyPath, text);
    m_status->setToolTip(line);
    m_status->setText(m_status->fontMetrics().elidedText(line, Qt::ElideRight, m_status->width()));
}

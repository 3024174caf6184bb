#pragma once

#include <QImage>
#include <QWidget>

// The module's 320 x 240 screen, each dot shown as a 2 x 2 square so it can be read on a
// desktop monitor; nothing is smoothed, a dot stays a dot.
class LcdView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;
    static constexpr int kScale = 2;

    explicit LcdView(QWidget* parent = nullptr);

    void setScreen(const QImage& screen);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_screen;
};

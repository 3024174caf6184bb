// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QWidget>

// The module's 320 x 240 screen in LCD colours, each dot shown as a square of scale x scale
// pixels so it can be read on a desktop monitor; nothing is smoothed, a dot stays a dot.
class LcdView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;

    explicit LcdView(double scale = 2, QWidget* parent = nullptr);

    // screen: the composed grey screen (0 dark, 255 clear, between for dimmed dots).
    // brightness is the module's level, 200 to 500.
    void setScreen(const QImage& screen, bool backlight, int brightness);
    const QImage& shown() const { return m_shown; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_shown;
};

#pragma once
// The program's look: Fusion with two things of its own. The check boxes of a panel marked with
// kCompactChecks keep their text 3 pixels away, and the menu bar's overflow sign is drawn here.
// Fusion would read that sign from a picture file, and a picture read by its file makes Qt load
// every image plugin it has, about half a megabyte, at each start.

#include <QProxyStyle>

namespace tramoline {

class ProgramStyle : public QProxyStyle {
    Q_OBJECT
public:
    ProgramStyle();
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

// Makes a ProgramStyle the application's style (the application owns it).
void InstallProgramStyle();

}  // namespace tramoline

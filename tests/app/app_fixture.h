#pragma once
// A main window with every controller, scripted dialogs and a fixed client area, for widget
// tests that drive the real controls by their object names.

#include <QtTest>

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>

#include <memory>

#include "bezier.h"
#include "steps/curve_editor.h"
#include "windows/main_window.h"
#include "workflow/step_workflow.h"
#include "dialogs/user_dialogs.h"
#include "widgets/program_style.h"
#include "widgets/widgets.h"
#include "windows/windows.h"
#include "widgets/work_area.h"
#include "shots.h"

namespace tramoline::test {

struct AppFixture {
    WorkingState state;
    Stores stores;
    ScriptedDialogs dialogs;
    std::unique_ptr<TForm1> form;

    QTemporaryDir settingsDir;

    explicit AppFixture(QSize client = QSize(1550, 990), const QByteArray& settingsText = {})
    {
        // The look the program starts with.
        if (!qobject_cast<ProgramStyle*>(QApplication::style())) InstallProgramStyle();
        form = std::make_unique<TForm1>(state, stores, dialogs);
        form->setClientSizeOverride(client);
        // The program's folder, where the settings file is read and written.
        state.ProgramFolder = settingsDir.path() + QLatin1Char('/');
        if (!settingsText.isEmpty()) {
            QFile f(form->settingsPath());
            if (f.open(QIODevice::WriteOnly)) f.write(settingsText);
        }
        form->createOtherWindows();
        form->resize(client.width(), client.height() + 30);
        form->show();
        QCoreApplication::processEvents();
    }
    ~AppFixture()
    {
        dialogs.answers.clear();
        form->hide();
    }

    template <typename T = QWidget>
    T* find(const QString& name) const
    {
        T* w = form->findChild<T*>(name);
        if (!w && form->Fparametres) w = form->Fparametres->findChild<T*>(name);
        if (!w) qWarning("no widget named %s", qPrintable(name));
        return w;
    }

    // Clicks a label button, speed button, check box or radio button by its object name.
    void click(const QString& name) const
    {
        QWidget* w = find(name);
        QVERIFY2(w, qPrintable(name));
        // A check box or radio button reacts only on its indicator and text, which may be
        // narrower than the widget: aim at the indicator.
        QPoint at = w->rect().center();
        if (w->inherits("QCheckBox") || w->inherits("QRadioButton"))
            at = QPoint(8, w->height() / 2);
        QTest::mouseClick(w, Qt::LeftButton, {}, at);
    }

    bool visible(const QString& name) const
    {
        QWidget* w = find(name);
        return w && w->isVisibleTo(form.get()) && w->window()->isVisible();
    }

    void setClipboard(const QString& text) const { QGuiApplication::clipboard()->setText(text); }
    QString clipboard() const { return QGuiApplication::clipboard()->text(); }

    // Puts a curve in the state as marking would have left it, then stops the marking (step 3).
    void setCurve(const QList<QPoint>& points, int keyPointsPerPart = 20)
    {
        state.ControlPointCount = int(points.size());
        for (int i = 0; i < points.size(); ++i)
            state.ControlPoints[i] = {points[i].x(), points[i].y()};
        state.PartCount = (state.ControlPointCount - 1) / 3;
        for (int p = 0; p < state.PartCount; ++p) state.KeyPointsPerPart[p] = keyPointsPerPart;
        RecountKeyPoints(state);
        state.CurveDrawable = 1;
        SampleKeyPoints(state);
        form->editor->StopMarking();
    }

    // An object text acquired from the clipboard: the window goes to step 1.
    void acquire(const QString& objectText)
    {
        setClipboard(objectText);
        click("LbSpChargerObjetPte");
    }

    // Marks control points with real mouse clicks on the work area (step 2).
    void markPoints(const QList<QPoint>& points) const
    {
        WorkArea* area = form->ImgDessin;
        for (const QPoint& p : points) {
            QTest::mouseMove(area, p);
            QTest::mouseClick(area, Qt::LeftButton, {}, p);
        }
    }
};

}  // namespace tramoline::test

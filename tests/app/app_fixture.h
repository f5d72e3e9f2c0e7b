#pragma once
// A main window with every controller, scripted dialogs and a fixed client area, for widget
// tests that drive the real controls by their object names.

#include <QtTest>

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>

#include <memory>

#include "main_window.h"
#include "user_dialogs.h"
#include "widgets.h"
#include "windows.h"
#include "work_area.h"

namespace tramoline::test {

struct AppFixture {
    WorkingState state;
    Stores stores;
    ScriptedDialogs dialogs;
    std::unique_ptr<TForm1> form;

    explicit AppFixture(QSize client = QSize(1550, 990))
    {
        form = std::make_unique<TForm1>(state, stores, dialogs);
        form->setClientSizeOverride(client);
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
        if (!w && form->Fparametres)
            w = form->Fparametres->findChild<T*>(name);
        if (!w)
            qWarning("no widget named %s", qPrintable(name));
        return w;
    }

    // Clicks a label button, speed button, check box or radio button by its object name.
    void click(const QString& name) const
    {
        QWidget* w = find(name);
        QVERIFY2(w, qPrintable(name));
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    }

    bool visible(const QString& name) const
    {
        QWidget* w = find(name);
        return w && w->isVisibleTo(form.get()) && w->window()->isVisible();
    }

    void setClipboard(const QString& text) const { QGuiApplication::clipboard()->setText(text); }
    QString clipboard() const { return QGuiApplication::clipboard()->text(); }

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

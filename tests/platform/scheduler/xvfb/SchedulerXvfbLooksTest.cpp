// The scheduler on a real X server with its in-place editor and a context
// menu open: the screen, captured with ImageMagick's import, shows both,
// and shows the items as the scheduler's own picture (grab) does.
#include "SchedulerLooksFixture.h"

#include "platform/scheduler/SchedulerDayCellsView.h"
#include "platform/scheduler/SchedulerMonthView.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

namespace SchedulerXvfbLooksTest {

using namespace SchedulerLooksFixture;

QImage CaptureScreen(const QString &AFile)
{
    QProcess process;
    process.start(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), AFile});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QImage();
    return QImage(AFile).convertToFormat(QImage::Format_RGB32);
}

// The share of the pixels of a screen rectangle that look as in a picture
// of the same size (a small distance allowed).
double SameShare(const QImage &AScreen, const QRect &AScreenRect, const QImage &APicture)
{
    if (AScreenRect.isEmpty() || !AScreen.rect().contains(AScreenRect) || APicture.size() != AScreenRect.size())
        return 0;
    int same = 0;
    for (int y = 0; y < APicture.height(); ++y)
        for (int x = 0; x < APicture.width(); ++x) {
            const QColor a = AScreen.pixelColor(AScreenRect.left() + x, AScreenRect.top() + y);
            const QColor b = APicture.pixelColor(x, y);
            same += std::abs(a.red() - b.red()) <= 8 && std::abs(a.green() - b.green()) <= 8
                    && std::abs(a.blue() - b.blue()) <= 8;
        }
    return static_cast<double>(same) / (APicture.width() * APicture.height());
}

QImage GrabOf(QWidget *AWidget)
{
    return AWidget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

TEST(SchedulerOnScreen, TheCaptureShowsTheEditorAndTheMenuAsTheGrabsDo)
{
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        GTEST_SKIP() << "needs an X server (run through xvfb-run)";
    if (QStandardPaths::findExecutable(QStringLiteral("import")).isEmpty())
        GTEST_SKIP() << "ImageMagick's import is not installed";

    TLooksFixture f;
    f.Scheduler->setWindowTitle(QStringLiteral("Scheduler"));
    f.Show(TcxSchedulerViewMode::vmMonth);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.Scheduler.get()));
    auto *view = f.Scheduler->ViewMonth();

    // The in-place editor on the green item, with a new text typed.
    view->activateWindow();
    view->setFocus();
    ASSERT_TRUE(view->StartInplaceEdit(f.Green, QStringLiteral("Green renamed")));
    QLineEdit *editor = view->InplaceEditor();
    ASSERT_NE(editor, nullptr);

    // The free space's menu, shown as the page shows it from the hook.
    QMenu menu;
    menu.addAction(QStringLiteral("New Event"));
    menu.addAction(QStringLiteral("Go to Today"));
    menu.addAction(QStringLiteral("Next Month"));
    f.Scheduler->OnContentPopupMenu = [&](TcxScheduler *, const TcxSchedulerHitTest &, const QPoint &AGlobalPos) {
        menu.popup(AGlobalPos);
    };
    const QPoint free = view->DayCellOf(D(2024, 3, 27))->ContentRect.center();
    QContextMenuEvent request(QContextMenuEvent::Mouse, free, view->mapToGlobal(free));
    QApplication::sendEvent(view, &request);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    EXPECT_TRUE(view->IsInplaceEditing());

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("screen.png"));
    QImage screen;
    double items = 0, editorShown = 0, menuShown = 0;
    QDeadlineTimer deadline(30000);
    do {
        QTest::qWait(100);
        screen = CaptureScreen(file);
        if (screen.isNull())
            continue;
        // The items, where neither the editor nor the menu covers them.
        const QImage grab = GrabOf(view);
        items = 1;
        for (TcxSchedulerEvent *event : {f.Red, f.Green}) {
            QRect rect = view->CellsOf(event).first().Rect;
            if (event == f.Green)
                rect.setTop(editor->geometry().bottom() + 1);
            if (rect.height() < 2)
                continue;
            const QRect onScreen(view->mapToGlobal(rect.topLeft()), rect.size());
            items = std::min(items, SameShare(screen, onScreen, grab.copy(rect)));
        }
        editorShown = SameShare(screen, QRect(editor->mapToGlobal(QPoint(0, 0)), editor->size()), GrabOf(editor));
        menuShown = SameShare(screen, menu.geometry(), GrabOf(&menu));
    } while ((items < 0.95 || editorShown < 0.8 || menuShown < 0.9) && !deadline.hasExpired());

    const QString looks = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("scheduler-looks"));
    QDir().mkpath(looks);
    screen.save(QDir(looks).filePath(QStringLiteral("screen-editor-and-menu.png")));
    ASSERT_FALSE(screen.isNull()) << "import captured nothing";
    EXPECT_GE(items, 0.95);
    EXPECT_GE(editorShown, 0.8);
    EXPECT_GE(menuShown, 0.9);
    // The editor holds the typed text; the menu is a window of its own.
    EXPECT_EQ(editor->text(), QStringLiteral("Green renamed"));
    EXPECT_TRUE(menu.isVisible());
    menu.close();
    view->CancelInplaceEdit();
}

} // namespace SchedulerXvfbLooksTest

#pragma once

#include <QtCore/QModelIndex>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>

#include <functional>

// The in-place editor of AIndex opened as a person opens it (F2 on the view
// when AByKey, else the view's edit), AType done on the editor, then Enter
// on it; waits until the editor is gone. False when no editor opened or it
// did not close.
inline bool EditInPlace(QAbstractItemView *AView, const QModelIndex &AIndex,
                        const std::function<void(QWidget *)> &AType = {}, bool AByKey = false)
{
    AView->setFocus();
    AView->setCurrentIndex(AIndex);
    if (AByKey)
        QTest::keyClick(AView, Qt::Key_F2);
    else
        AView->edit(AIndex);
    QWidget *editor = AView->indexWidget(AIndex);
    if (!editor)
        return false;
    if (AType)
        AType(editor);
    QTest::keyClick(editor, Qt::Key_Return);
    return QTest::qWaitFor([&] { return AView->indexWidget(AIndex) == nullptr; }, 10000);
}

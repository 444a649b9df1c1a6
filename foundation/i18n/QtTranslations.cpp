/*
 * Keeps at most one QTranslator for Qt's own texts installed, held with its locale in a
 * function-local static, so Load can skip a repeat or replace the translator before it, and Loaded
 * can report the locale in use.
 */
#include "foundation/i18n/QtTranslations.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLibraryInfo>
#include <QtCore/QLoggingCategory>
#include <QtCore/QPointer>
#include <QtCore/QTranslator>

#include <memory>

namespace {
Q_LOGGING_CATEGORY(lcQtTranslations, "qab.qttranslations")

// The installed translation, owned by the application object so that it goes
// with it, and the locale it was loaded for.
struct TInstalled
{
    QPointer<QTranslator> Translator;
    QLocale Locale = QLocale::c();
};

TInstalled &Installed()
{
    static TInstalled installed;
    return installed;
}
} // namespace

bool TQtTranslations::Load(const QLocale &ALocale)
{
    TInstalled &installed = Installed();
    // The QPointer turns null once the application object has deleted its child translator, so a
    // stale entry loads again.
    if (installed.Translator && installed.Locale == ALocale)
        return true;
    if (installed.Translator) {
        QCoreApplication::removeTranslator(installed.Translator);
        delete installed.Translator.data();
    }
    // Reset before any early return, so after an English or failed load Loaded reports the C
    // locale.
    installed.Locale = QLocale::c();
    if (ALocale.language() == QLocale::English || ALocale.language() == QLocale::C)
        return true;
    QCoreApplication *application = QCoreApplication::instance();
    if (!application)
        return false;
    // The unique_ptr deletes the translator when loading fails; released on success, it is owned
    // by the application object as its parent.
    auto translator = std::make_unique<QTranslator>(application);
    if (!translator->load(ALocale, QStringLiteral("qt"), QStringLiteral("_"), Folder())) {
        qCInfo(lcQtTranslations).noquote() << "No translation of Qt's own texts for" << ALocale.name() << "in"
                                           << Folder() << "- they stay in English";
        return false;
    }
    QCoreApplication::installTranslator(translator.get());
    installed.Translator = translator.release();
    installed.Locale = ALocale;
    return true;
}

QLocale TQtTranslations::Loaded()
{
    return Installed().Locale;
}

QString TQtTranslations::Folder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

#include "devices/qt_text.h"
#include "window/commands/language_commands.h"

#include <QCoreApplication>
#include <QCursor>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenu>
#include <QSettings>
#include <QTranslator>

#include <memory>

#include "language/catalogue.h"
#include "language/language_choice.h"
#include "window/commands/commands.h"
#include "window/form/main_window.h"

namespace lumira {

namespace {

constexpr auto settings_key = "language";

// Qt's translations of its own texts ("Suchen in", "Dateiname", "Abbrechen"); a language Qt
// has none for keeps Qt's English.
void use_qt_translations(std::string_view code)
{
    static std::unique_ptr<QTranslator> installed;
    if (installed) QCoreApplication::removeTranslator(installed.get());
    installed = std::make_unique<QTranslator>();
    if (installed->load(QLocale(qs(code)), QStringLiteral("qt"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(installed.get());
    else
        installed.reset();
}

}  // namespace

std::string start_language(const std::optional<std::string>& option)
{
    const QString remembered = QSettings().value(QLatin1String(settings_key)).toString();
    return starting_language(option.value_or(""), remembered.toStdString(), environment_preferences());
}

void use_language(std::string_view code)
{
    if (!set_language(code)) return;
    use_qt_translations(code);
}

void switch_language(MainWindow& form, std::string_view code)
{
    if (code == current_language() || !language_option(code)) return;
    use_language(code);
    QSettings().setValue(QLatin1String(settings_key), qs(code));
    form.retranslate();
}

void add_language_commands(MainWindow& form, Commands& commands)
{
    const auto choices = [&form] {
        std::vector<Choice> out;
        for (const Language& l : languages())
            out.push_back({qs(l.name), l.code == current_language(),
                           [&form, code = l.code] { switch_language(form, code); }});
        return out;
    };
    // From the help or a test, without the context menu: the choice at the mouse.
    commands.add("language", [&form, choices] {
        auto* menu = new QMenu(&form);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        for (const Choice& c : choices()) {
            QAction* a = menu->addAction(c.text);
            a->setCheckable(true);
            a->setChecked(c.checked);
            QObject::connect(a, &QAction::triggered, menu, c.run);
        }
        menu->popup(QCursor::pos());
    });
    commands.all().back().choices = choices;
}

}  // namespace lumira

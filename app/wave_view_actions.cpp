/*
 * Adds the wave switch and the pace submenu to the board's menu and links both to the window's
 * state. The switch is read from the user settings at installation and written back on each
 * change, while the pace lives only in the window.
 */
#include "app/wave_view_actions.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include "app/unit_datain.h"
#include "app/user_settings.h"
#include "toolkit/application.h"

namespace wt {

namespace {

const QString WaveShownKey = QStringLiteral("waveView/shown");

}  // namespace

bool StoredWaveShown() {
    const std::unique_ptr<QSettings> settings = OpenUserSettings();
    if (settings->status() != QSettings::NoError) {
        return false;
    }
    // Compares text, so a value such as "1" counts as off.
    return settings->value(WaveShownKey).toString() == QLatin1String("true");
}

void StoreWaveShown(bool shown) {
    // The temporary settings object is destroyed at the end of the statement, which writes the
    // change out.
    OpenUserSettings()->setValue(WaveShownKey, shown);
}

void InstallWaveViewActions(TForm_DataIn& form) {
    BoardMenu& menu = *form.ContextMenu;
    // Comes first, as the entry below takes its mark from the window.
    form.SetWaveShown(StoredWaveShown());
    if (!menu.Menu().isEmpty()) {
        menu.AddSeparator();
    }
    menu.AddCheckable(ShowWaveText, form.WaveShown(), BoardMenu::DuringRun::Enabled,
                      [&form](bool on) {
                          form.SetWaveShown(on);
                          StoreWaveShown(on);
                      });

    QMenu* pace = menu.AddSubmenu(PaceMenuTitle);
    auto* group = new QActionGroup(pace);
    for (const PaceChoice& choice : PaceChoices) {
        QAction* action = pace->addAction(choice.text);
        action->setCheckable(true);
        action->setData(choice.stepPauseMs);
        action->setChecked(choice.stepPauseMs == form.TracePauseMs());
        // The group is exclusive, so checking one pace unchecks the others.
        group->addAction(action);
        const int ms = choice.stepPauseMs;
        const auto choose = Guarded([&form, ms] { form.SetTracePauseMs(ms); });
        QObject::connect(action, &QAction::triggered, pace, [choose] { choose(); });
    }
    // The mark follows the pace the window has, however it was set.
    QObject::connect(pace, &QMenu::aboutToShow, pace, [&form, group] {
        for (QAction* action : group->actions()) {
            // A pace outside the list matches no entry and leaves the marks unchanged.
            if (action->data().toInt() == form.TracePauseMs()) {
                action->setChecked(true);
            }
        }
    });
}

}  // namespace wt

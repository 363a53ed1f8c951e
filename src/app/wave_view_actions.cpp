#include "app/wave_view_actions.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QMenu>
#include <functional>

#include "app/board_menu.h"
#include "app/user_settings.h"
#include "app/workbench.h"
#include "command_line/command_line.h"
#include "toolkit/user_dialogs.h"

namespace wt {

namespace {

// The choice of the pace the main window has, checked; one is added, in its place by length, when
// the pace is none of the choices (a pace of the command line or of an earlier session).
void MarkPace(const Workbench& bench, QMenu& pace, QActionGroup& group,
              const std::function<void(int)>& choose) {
    const int ms = bench.TracePauseMs();
    QAction* before = nullptr;
    for (QAction* action : group.actions()) {
        if (action->data().toInt() == ms) {
            action->setChecked(true);
            return;
        }
        if (before == nullptr && action->data().toInt() < ms) {
            before = action;
        }
    }
    auto* action = new QAction(PaceText(ms), &pace);
    action->setCheckable(true);
    action->setData(ms);
    pace.insertAction(before, action);
    group.addAction(action);
    action->setChecked(true);
    QObject::connect(action, &QAction::triggered, &pace, [choose, ms] { choose(ms); });
}

}  // namespace

QString PaceText(int ms) {
    return ms == 0 ? QCoreApplication::translate("WaveViewActions", "без пауз")
                   : QCoreApplication::translate("WaveViewActions", "%1 мс").arg(ms);
}

void InstallWaveViewActions(Workbench& bench, BoardMenu& menu) {
    bench.SetWaveShown(StoredWaveShown());
    if (const std::optional<int> ms = StoredPauseMs()) {
        bench.SetTracePauseMs(*ms);
    }
    if (!menu.Menu().isEmpty()) {
        menu.AddSeparator();
    }
    menu.AddCheckable(ShowWaveText(), bench.WaveShown(), BoardMenu::DuringRun::Enabled,
                      [&bench](bool on) {
                          bench.SetWaveShown(on);
                          StoreWaveShown(on);
                      });

    QMenu* pace = menu.AddSubmenu(PaceMenuTitle());
    auto* group = new QActionGroup(pace);
    // The user's choice holds from the next pause on and is remembered for the next session.
    const std::function<void(int)> choose = [&bench](int ms) {
        bench.Dialogs().RunGuarded([&bench, ms] {
            bench.SetTracePauseMs(ms);
            StorePauseMs(ms);
        });
    };
    for (const PaceChoice& choice : PaceChoices) {
        QAction* action = pace->addAction(
            QCoreApplication::translate("WaveViewActions", choice.text.toUtf8().constData()));
        action->setCheckable(true);
        action->setData(choice.stepPauseMs);
        group->addAction(action);
        const int ms = choice.stepPauseMs;
        QObject::connect(action, &QAction::triggered, pace, [choose, ms] { choose(ms); });
    }
    MarkPace(bench, *pace, *group, choose);
    // The mark follows the pace the window has, however it was set.
    QObject::connect(pace, &QMenu::aboutToShow, pace,
                     [&bench, pace, group, choose] { MarkPace(bench, *pace, *group, choose); });
}

}  // namespace wt

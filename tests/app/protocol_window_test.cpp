// The routing protocol in its window: rows filling as the run goes, the last line, the trace of a
// chosen row highlighted on the board, copying, the entry with Ctrl+L and its remembered state,
// and the reasons of failures as the protocol and --route --json give them.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTableView>
#include <QTemporaryDir>
#include <cmath>

#include "app/board_document_window.h"
#include "app/protocol_window.h"
#include "app/wave_view_actions.h"
#include "board_file/board_file_writer.h"
#include "board_view/board_view.h"
#include "command_line/route_command.h"
#include "routing_run/routing_run.h"
#include "tests/support/window_fixture.h"

namespace wt::testing {
namespace {

QString Length(double squared) {
    return ProtocolLengthText(static_cast<double>(static_cast<float>(std::sqrt(squared))));
}

class ProtocolTest : public WindowFixture {
protected:
    void TearDown() override {
        SetPaceProbe({});
        WindowFixture::TearDown();
    }

    // A 4 x 4 board: 1-2 is routed in 4 steps with one bend, then 1-3 fails (node 3 walled in by
    // nodes 4 and 5).
    void EnterTwoConnections() {
        Parts(*form).boardWidthEdit->SetValue(4);
        Parts(*form).boardHeightEdit->SetValue(4);
        PlaceNodes({{1, 1}, {3, 3}, {4, 4}, {3, 4}, {4, 3}});
        Connect(1, 2);
        Connect(1, 3);
    }

    void StartRouting() { PressRoute(); }

    ProtocolWindow& Window() { return *form->ProtocolView; }

    QStringList Row(int row) const {
        QStringList cells;
        const QAbstractItemModel& model = *form->ProtocolView->Table()->model();
        for (int column = 0; column < model.columnCount(); ++column) {
            cells << model.data(model.index(row, column)).toString();
        }
        return cells;
    }
    int Rows() const { return form->ProtocolView->Table()->model()->rowCount(); }
};

TEST_F(ProtocolTest, FillsAsTheRunGoesAndEndsWithHowManyWereRouted) {
    EnterTwoConnections();
    BoardMenuEntry(ProtocolEntryText())->trigger();
    ASSERT_TRUE(Window().isVisible());
    EXPECT_EQ(Window().windowTitle(), QStringLiteral("Протокол трассировки"));
    std::vector<std::pair<int, QString>> seen;  // per pump: rows, the last row's status
    SetPaceProbe({[&] {
                      seen.push_back({Rows(), Rows() > 0 ? Row(Rows() - 1)[6] : QString()});
                  },
                  nullptr, nullptr});
    QStringList atTheBox;
    onMessage = [&](const QString& text) {
        if (text.startsWith(QStringLiteral("Точки"))) {
            atTheBox = Row(1);
        }
    };
    StartRouting();
    // The bare grid, then the four steps of 1-2 under way.
    ASSERT_EQ(seen.size(), 1u + 4 + 1 + 1);
    EXPECT_EQ(seen[0], (std::pair<int, QString>{0, QString()}));
    for (size_t pump = 1; pump <= 4; ++pump) {
        EXPECT_EQ(seen[pump], (std::pair<int, QString>{1, QStringLiteral("прокладывается")}))
            << pump;
    }
    // The failure's box shows over the row with its reason.
    EXPECT_EQ(atTheBox, (QStringList{"2", "1 — 3", Length(18), "", "", "6",
                                     "не соединяются: волна не дошла до узла 3"}));
    EXPECT_EQ(Row(0), (QStringList{"1", "1 — 2", Length(8), "4", "1", "9", "проложено"}));
    EXPECT_EQ(Rows(), 2);
    EXPECT_EQ(Window().SummaryText(), QStringLiteral("проложено 1 из 2"));
    // The failure's box says nothing more with the wave view off.
    EXPECT_EQ(Texts(false).front(), UnroutableMessage(0, 2));
}

// Stepped back over a connection's end, the protocol shows it under way again; stepped forward,
// ended again.
TEST_F(ProtocolTest, FollowsTheShowSteppedBackAndForward) {
    EnterTwoConnections();
    int pumps = 0;
    std::vector<std::function<void()>> script;
    std::vector<QStringList> statuses;
    const auto statusesNow = [&] {
        QStringList now;
        for (int row = 0; row < Rows(); ++row) {
            now << Row(row)[6];
        }
        statuses.push_back(now);
    };
    SetPaceProbe({[&] {
                      if (pumps++ == 5) {  // the failure of 1-3
                          form->CurrentShow()->TogglePause();
                      }
                  },
                  nullptr,
                  [&] {
                      statusesNow();
                      const std::size_t next = statuses.size() - 1;
                      if (next == 0) {
                          form->CurrentShow()->StepBack();
                      } else if (next == 1) {
                          form->CurrentShow()->StepForward();
                      } else {
                          form->CurrentShow()->TogglePause();
                      }
                  }});
    StartRouting();
    const QString failed = QStringLiteral("не соединяются: волна не дошла до узла 3");
    ASSERT_EQ(statuses.size(), 3u);
    EXPECT_EQ(statuses[0], (QStringList{"проложено", failed}));
    // Back to the last step of 1-2: it is under way again, 1-3 not begun.
    EXPECT_EQ(statuses[1], (QStringList{"прокладывается"}));
    EXPECT_EQ(statuses[2], (QStringList{"проложено", failed}));
    EXPECT_EQ(Texts(false).front(), UnroutableMessage(0, 2));
}

// Stepped back over the first unit of a connection that follows a failure, the show stands
// before that connection: its row goes, and the failure's row stays as it ended.
TEST_F(ProtocolTest, AConnectionSteppedBackBeforeItsFirstUnitIsNotUnderWay) {
    // 5 x 5: 2-3 (shortest) fails, node 3 walled in by nodes 4 and 5 in the corner; then 1-6 is
    // routed down the left column.
    Parts(*form).boardWidthEdit->SetValue(5);
    Parts(*form).boardHeightEdit->SetValue(5);
    PlaceNodes({{1, 1}, {3, 3}, {5, 5}, {4, 5}, {5, 4}, {1, 5}});
    Connect(2, 3);
    Connect(1, 6);
    BoardMenuEntry(ProtocolEntryText())->trigger();
    int pumps = 0;
    std::vector<QStringList> rows;
    const auto rowsNow = [&] {
        QStringList now;
        for (int row = 0; row < Rows(); ++row) {
            now << Row(row)[1] + QStringLiteral(": ") + Row(row)[6];
        }
        rows.push_back(now);
    };
    SetPaceProbe({[&] {
                      // The grid, the failure of 2-3, then the first step of 1-6.
                      if (pumps++ == 2) {
                          form->CurrentShow()->TogglePause();
                      }
                  },
                  nullptr,
                  [&] {
                      rowsNow();
                      if (rows.size() == 1) {
                          form->CurrentShow()->StepBack();
                      } else {
                          form->CurrentShow()->TogglePause();
                      }
                  }});
    StartRouting();
    const QString failed = QStringLiteral("2 — 3: не соединяются: волна не дошла до узла 3");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (QStringList{failed, "1 — 6: прокладывается"}));
    EXPECT_EQ(rows[1], (QStringList{failed}));
    EXPECT_EQ(Rows(), 2);
    EXPECT_EQ(Window().SummaryText(), QStringLiteral("проложено 1 из 2"));
}

// Rip-up and reroute on a 5 x 3 board: shortest first routes 3-4 down node 3's column, from
// (4, 1) by (4, 2) to (4, 3), and walls node 3 in for 1-3; the next round takes 3-4 up, routes
// 1-3 through (4, 2), then 3-4 around it by column 5. The protocol follows each connection's
// latest attempt shown, and ends with one row for each, in the final order, with its final
// outcome; a trace taken up is never highlighted.
TEST_F(ProtocolTest, RipUpAndRerouteGivesEachConnectionOneRowWithItsFinalOutcome) {
    Parts(*form).boardWidthEdit->SetValue(5);
    Parts(*form).boardHeightEdit->SetValue(3);
    PlaceNodes({{1, 2}, {3, 1}, {4, 1}, {4, 3}});
    Connect(3, 4);
    Connect(1, 3);
    BoardMenuEntry(QStringLiteral("Перекладка"))->trigger();
    BoardMenuEntry(ProtocolEntryText())->trigger();
    const int c = form->CellPitch();
    ASSERT_GT(c, 0);
    const QImage& highlight = Parts(*form).highlightLayer->Picture();
    // Between (4, 2) and (4, 3): on 3-4's first trace only.
    const QPoint taken(4 * c, 5 * c / 2);
    const QString failed = QStringLiteral("не соединяются: волна не дошла до узла 3");

    // At each pump: each row's connection and status, and whether the first trace of 3-4 is
    // highlighted; 3-4's row is chosen as soon as it reads routed.
    std::vector<std::pair<QStringList, bool>> seen;
    bool chosen = false;
    SetPaceProbe({[&] {
                      QStringList rows;
                      for (int row = 0; row < Rows(); ++row) {
                          rows << Row(row)[1] + QStringLiteral(": ") + Row(row)[6];
                      }
                      if (!chosen && !rows.isEmpty() && rows[0] == "3 — 4: проложено") {
                          Window().Table()->selectRow(0);
                          chosen = true;
                      }
                      const bool lit =
                          PixelAt(highlight, taken.x(), taken.y()) == TraceHighlightColor;
                      if (seen.empty() || seen.back() != std::pair{rows, lit}) {
                          seen.push_back({rows, lit});
                      }
                  },
                  nullptr});
    StartRouting();

    const auto at = [](const QStringList& rows, bool lit) { return std::pair{rows, lit}; };
    EXPECT_EQ(seen, (std::vector<std::pair<QStringList, bool>>{
                        at({}, false),
                        at({"3 — 4: прокладывается"}, false),
                        at({"3 — 4: проложено", "1 — 3: " + failed}, true),
                        // Taken up: 3-4 is routed again, its trace gone.
                        at({"3 — 4: прокладывается", "1 — 3: " + failed}, false),
                        at({"3 — 4: прокладывается", "1 — 3: прокладывается"}, false),
                        at({"1 — 3: проложено", "3 — 4: прокладывается"}, false),
                        at({"1 — 3: проложено", "3 — 4: проложено"}, false),
                    }));
    // The first pass's failure is no final one: its box says what comes next.
    std::vector<QString> boxes;
    for (const QString& text : Texts(false)) {
        if (text.startsWith(QStringLiteral("Точки"))) {
            boxes.push_back(text);
        }
    }
    EXPECT_EQ(boxes, (std::vector<QString>{
                         QStringLiteral("Точки 1 и 3 не соединяются — снимаю мешающие трассы.")}));

    ASSERT_EQ(Rows(), 2);
    // 1-3 by (2, 2), (3, 2) and (4, 2), one bend, rings 1 to 3 of its wave: 3 + 3 + 2 crossings;
    // 3-4 by column 5, two bends, one crossing in each of its rings 1 to 3.
    EXPECT_EQ(Row(0), (QStringList{"1", "1 — 3", Length(10), "4", "1", "8", "проложено"}));
    EXPECT_EQ(Row(1), (QStringList{"2", "3 — 4", Length(4), "4", "2", "3", "проложено"}));
    EXPECT_EQ(Window().SummaryText(), QStringLiteral("проложено 2 из 2"));

    // Each row chosen highlights its final trace, never the one taken up.
    const QPoint onFinal[] = {{5 * c / 2, 2 * c}, {5 * c, 5 * c / 2}};  // 1-3's, 3-4's
    for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        Window().Table()->selectRow(row);
        EXPECT_EQ(PixelAt(highlight, onFinal[row].x(), onFinal[row].y()), TraceHighlightColor);
        EXPECT_NE(PixelAt(highlight, onFinal[1 - row].x(), onFinal[1 - row].y()),
                  TraceHighlightColor);
        EXPECT_NE(PixelAt(highlight, taken.x(), taken.y()), TraceHighlightColor);
    }
}

TEST_F(ProtocolTest, ABoardWithNoConnectionSaysSo) {
    PlaceNodes({{1, 1}, {3, 3}});
    BoardMenuEntry(ProtocolEntryText())->trigger();
    EXPECT_EQ(Window().SummaryText(), QString());  // no run yet
    StartRouting();
    EXPECT_EQ(Rows(), 0);
    EXPECT_EQ(Window().SummaryText(), QStringLiteral("нет соединений"));
}

TEST_F(ProtocolTest, ARoutedRowChosenHighlightsItsTraceUntilTheChoiceChanges) {
    EnterTwoConnections();
    StartRouting();
    BoardMenuEntry(ProtocolEntryText())->trigger();
    ASSERT_EQ(Rows(), 2);
    ASSERT_EQ(form->CellPitch(), 80);
    const QImage scheme = Parts(*form).schemeLayer->Picture().copy();
    const QImage& highlight = Parts(*form).highlightLayer->Picture();
    // 1-2 runs (3, 3), (2, 3), (1, 3), (1, 2), (1, 1).
    const QPoint onTrace[] = {{200, 240}, {120, 240}, {80, 200}, {80, 120}};
    const QPoint offTrace[] = {{200, 160}, {280, 120}, {160, 80}};

    Window().Table()->selectRow(0);
    ASSERT_FALSE(highlight.isNull());
    for (const QPoint p : onTrace) {
        EXPECT_EQ(PixelAt(highlight, p.x(), p.y()), TraceHighlightColor) << p.x() << "," << p.y();
        EXPECT_EQ(PixelAt(highlight, p.x() + 4, p.y() + 4), TraceHighlightColor);
    }
    for (const QPoint p : offTrace) {
        EXPECT_EQ(PixelAt(highlight, p.x(), p.y()), PaperColour);
    }
    // In the window, beside the red trace and under the markers: never on the scheme layer.
    const QImage board =
        Parts(*form).boardPanel->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint layers = Parts(*form).gridLayer->pos();
    EXPECT_EQ(PixelAt(board, layers.x() + 140, layers.y() + 244), TraceHighlightColor);
    EXPECT_EQ(PixelAt(board, layers.x() + 140, layers.y() + 240), TraceColour);
    EXPECT_TRUE(Parts(*form).schemeLayer->Picture() == scheme);

    // The failed connection has no trace to show; no choice, nothing either.
    Window().Table()->selectRow(1);
    EXPECT_EQ(CountColour(highlight, PaperColour), LayerSide * LayerSide);
    Window().Table()->selectRow(0);
    EXPECT_GT(CountColour(highlight, TraceHighlightColor), 0);
    Window().Table()->clearSelection();
    EXPECT_EQ(CountColour(highlight, PaperColour), LayerSide * LayerSide);

    // The next run starts a new protocol: the choice and its highlight go.
    Window().Table()->selectRow(0);
    StartRouting();
    EXPECT_EQ(CountColour(Parts(*form).highlightLayer->Picture(), PaperColour),
              LayerSide * LayerSide);
    EXPECT_TRUE(Window().Table()->selectionModel()->selectedRows().isEmpty());
    EXPECT_TRUE(Parts(*form).schemeLayer->Picture() == scheme);

    // Closing the window lets the highlight go too.
    Window().Table()->selectRow(0);
    EXPECT_GT(CountColour(highlight, TraceHighlightColor), 0);
    Window().close();
    EXPECT_EQ(CountColour(Parts(*form).highlightLayer->Picture(), PaperColour),
              LayerSide * LayerSide);
}

TEST_F(ProtocolTest, CopiesTheTableAsTabSeparatedText) {
    EnterTwoConnections();
    StartRouting();
    BoardMenuEntry(ProtocolEntryText())->trigger();
    QApplication::clipboard()->clear();
    QTest::keyClick(Window().Table(), Qt::Key_C, Qt::ControlModifier);
    const QStringList lines = QApplication::clipboard()->text().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 5) << QApplication::clipboard()->text().toStdString();
    EXPECT_EQ(lines[0],
              QStringLiteral("№\tСоединение\tРасстояние\tДлина\tИзгибы\tОхват волны\tСостояние"));
    EXPECT_EQ(lines[1],
              (QStringList{"1", "1 — 2", Length(8), "4", "1", "9", "проложено"}).join('\t'));
    EXPECT_EQ(lines[2].split('\t').size(), 7);
    EXPECT_EQ(lines[3], QStringLiteral("проложено 1 из 2"));
    EXPECT_EQ(lines[4], QString());
}

TEST_F(ProtocolTest, CtrlLOpensItAndTheNextSessionFindsItAsItWasLeft) {
    QAction* entry = BoardMenuEntry(ProtocolEntryText());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
    EXPECT_FALSE(Window().isVisible());
    QTest::keyClick(form.get(), Qt::Key_L, Qt::ControlModifier);
    EXPECT_TRUE(Window().isVisible());
    EXPECT_EQ(OpenUserSettings()->value("protocol/open").toString(), QStringLiteral("true"));
    {
        MainWindow next(dialogs, clock);
        next.ExitProcess = [] {};
        next.ShowAtStart();
        ASSERT_NE(next.ProtocolView, nullptr);
        EXPECT_TRUE(next.ProtocolView->isVisible());
    }
    Window().close();
    EXPECT_EQ(OpenUserSettings()->value("protocol/open").toString(), QStringLiteral("false"));
    MainWindow after(dialogs, clock);
    after.ExitProcess = [] {};
    after.ShowAtStart();
    EXPECT_FALSE(after.ProtocolView->isVisible());
}

// Every reason of a failure, the same in the window's protocol and in --route --json, for one
// table of boards; connections in routing order.
struct ReasonCase {
    const char* name;
    BoardDocument board;
    // For each connection: its pair, the reason's JSON name and the protocol's status.
    std::vector<std::tuple<const char*, const char*, const char*>> expected;
};

void PrintTo(const ReasonCase& c, std::ostream* out) {
    *out << c.name;
}

class ReasonTest : public ProtocolTest, public ::testing::WithParamInterface<ReasonCase> {};

TEST_P(ReasonTest, TheProtocolAndTheJsonReportGiveTheSameReasons) {
    const ReasonCase& c = GetParam();
    EnterDocumentIntoWindow(form->Bench(), c.board);
    BoardMenuEntry(ShowWaveText())->trigger();  // the box's second line as well
    // While each failure's box is open, nothing is drawn for a node with no crossing: the
    // board's top left corner, where (0, 0) lies, stays white.
    int strayPixels = 0;
    onMessage = [&](const QString& text) {
        if (!text.startsWith(QStringLiteral("Точки"))) {
            return;
        }
        const QImage board =
            Parts(*form).boardPanel->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QPoint layers = Parts(*form).gridLayer->pos();
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 30; ++x) {
                strayPixels += PixelAt(board, layers.x() + x, layers.y() + y) != PaperColour;
            }
        }
    };
    StartRouting();
    EXPECT_EQ(strayPixels, 0);
    ASSERT_EQ(Rows(), static_cast<int>(c.expected.size()));

    QTemporaryDir files;
    const QString path = files.filePath(QStringLiteral("board.wtboard"));
    ASSERT_EQ(WriteBoardFile(c.board, path), QString());
    CommandLine line;
    line.action = CommandLine::Action::Route;
    line.files = line.paths = QStringList{path};
    line.outFolder = files.path();
    line.json = true;
    QByteArray report;
    RouteBoards(line, {[&](const QByteArray& t) { report += t; }, [](const QByteArray&) {}});
    const QJsonArray connections =
        QJsonDocument::fromJson(report).object().value("connections").toArray();
    ASSERT_EQ(connections.size(), static_cast<qsizetype>(c.expected.size()));

    std::vector<QString> boxes;
    for (const QString& text : Texts(false)) {
        if (text.startsWith(QStringLiteral("Точки"))) {
            boxes.push_back(text.split(QLatin1Char('\n')).last());
        }
    }
    size_t failures = 0;
    for (size_t k = 0; k < c.expected.size(); ++k) {
        const auto& [pair, reason, status] = c.expected[k];
        SCOPED_TRACE(pair);
        const QStringList row = Row(static_cast<int>(k));
        const QJsonObject json = connections[static_cast<qsizetype>(k)].toObject();
        EXPECT_EQ(row[1], QString::fromUtf8(pair));
        EXPECT_EQ(QString::number(json.value("from").toInt()) + QStringLiteral(" — ") +
                      QString::number(json.value("to").toInt()),
                  row[1]);
        EXPECT_EQ(row[6], QString::fromUtf8(status));
        EXPECT_EQ(json.value("reason").toString(), QString::fromUtf8(reason));
        EXPECT_EQ(json.contains("stoppedAt"), std::string(reason) == "walledOff");
        EXPECT_EQ(json.value("reached").toInt(), row[5].toInt());
        if (*reason != '\0') {
            // The box's second line is the protocol's reason.
            ASSERT_LT(failures, boxes.size());
            EXPECT_EQ(QStringLiteral("не соединяются: ") + boxes[failures++], row[6]);
        } else {
            EXPECT_EQ(json.value("bends").toInt(), row[4].toInt());
            EXPECT_EQ(json.value("path").toArray().size() - 1, row[3].toInt());
        }
    }
    EXPECT_EQ(failures, boxes.size());
}

INSTANTIATE_TEST_SUITE_P(
    Boards, ReasonTest,
    ::testing::Values(
        ReasonCase{"Unplaced",
                   {3, 3, {{1, 1}, {3, 3}, {0, 0}}, {{1, 2}, {1, 3}}, false},
                   {{"1 — 3", "unplaced", "не соединяются: узел 3 не расставлен"},
                    {"1 — 2", "", "проложено"}}},
        ReasonCase{"BothUnplacedNamesTheSmaller",
                   {3, 3, {{1, 1}, {0, 0}, {0, 0}}, {{2, 3}}, false},
                   {{"2 — 3", "unplaced", "не соединяются: узел 2 не расставлен"}}},
        ReasonCase{"OffTheBoard",
                   {3, 3, {{1, 1}, {5, 5}, {3, 3}}, {{1, 2}, {2, 3}}, false},
                   {{"2 — 3", "offBoard", "не соединяются: узел 2 за пределами платы"},
                    {"1 — 2", "offBoard", "не соединяются: узел 2 за пределами платы"}}},
        ReasonCase{"WalledOff",
                   {3, 3, {{2, 1}, {1, 1}, {2, 3}, {3, 2}, {3, 3}}, {{2, 5}, {1, 3}}, false},
                   {{"1 — 3", "", "проложено"},
                    {"2 — 5", "walledOff", "не соединяются: волна не дошла до узла 5"}}},
        ReasonCase{"TwoNodesOnOneCrossing",
                   {3, 3, {{2, 2}, {2, 2}, {1, 1}}, {{1, 2}, {1, 3}}, false},
                   {{"1 — 2", "", "проложено"}, {"1 — 3", "", "проложено"}}}),
    [](const ::testing::TestParamInfo<ReasonCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wt::testing

/*
 * Drives a TListTree through scripted clicks and key presses, then checks which rows end up
 * selected, current and focused. Each table case lists actions that Perform hands, in order, to
 * the matching TListTree method. The test then compares the selected row names, the selected
 * count, CurrentRow and FocusedRow with the expected values. Current and focus are separate: a
 * Shift range is measured from the current row, which can be -1 while some row still has the
 * focus. A second test runs a set of actions on a list with no rows and checks after each one that
 * nothing became selected, current or focused.
 */
#include "ListFixture.h"
#include "QStringPrinter.h"
#include "TListTree.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace {

// One user action on the list: a mouse click (row -1 is below the last row) or a key.
struct Action {
    // kind picks which TListTree call Perform makes; row is read only for Click and RightClick,
    // move only for Key, and modifiers only for Click, Key and Space.
    enum Kind { Click, RightClick, Key, Space, LeftRight } kind;
    int row = -1;
    TListTree::Move move = TListTree::Move::Up;
    Qt::KeyboardModifiers modifiers = {};
};

Action Click(int row, Qt::KeyboardModifiers modifiers = {})
{
    return { Action::Click, row, {}, modifiers };
}
Action RightClick(int row)
{
    return { Action::RightClick, row, {}, {} };
}
Action Key(TListTree::Move move, Qt::KeyboardModifiers modifiers = {})
{
    return { Action::Key, -1, move, modifiers };
}
Action Space(Qt::KeyboardModifiers modifiers = {})
{
    return { Action::Space, -1, {}, modifiers };
}
Action LeftRight()
{
    return { Action::LeftRight, -1, {}, {} };
}

// Rows per page for every MoveFocus call: PageDown from row 3 lands on 7, and from row 7 the 11 it
// would reach is held at the last row, 9.
constexpr int PageRows = 4;

// Right clicks and Left/Right presses are passed on without modifiers, whatever the action holds.
void Perform(TListTree& list, const Action& action)
{
    switch (action.kind) {
    case Action::Click:
        list.ClickRow(action.row, action.modifiers);
        break;
    case Action::RightClick:
        list.RightClickRow(action.row);
        break;
    case Action::Key:
        list.MoveFocus(action.move, PageRows, action.modifiers);
        break;
    case Action::Space:
        list.PressSpace(action.modifiers);
        break;
    case Action::LeftRight:
        list.PressLeftOrRight();
        break;
    }
}

// selected holds expected row numbers in the order the list reports their names; current and
// focused use -1 for no row.
struct SelectionCase {
    const char* name;
    std::vector<Action> actions;
    std::vector<int> selected;
    int current;
    int focused;
};

// Lets gtest print a failing case by its name rather than as raw bytes.
void PrintTo(const SelectionCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class SelectionRules : public testing::TestWithParam<SelectionCase> { };

// Ten rows r0..r9; none selected, focused or current to begin with.
TEST_P(SelectionRules, DecideSelectionFocusAndCurrentRow)
{
    const SelectionCase& c = GetParam();
    TListTree list;
    AppendNamedRows(list, 10);
    for (const Action& action : c.actions)
        Perform(list, action);
    // Turns each expected row number into the name the row was given, 4 into r4, to match the
    // names the state reports.
    std::vector<QString> selected;
    for (int row : c.selected)
        selected.push_back(QStringLiteral("r%1").arg(row));
    const ListState state = StateOf(list);
    EXPECT_EQ(state.selected, selected);
    // The count is checked on its own as well as through the list of names.
    EXPECT_EQ(state.selectedCount, static_cast<int>(selected.size()));
    EXPECT_EQ(list.CurrentRow(), c.current);
    EXPECT_EQ(list.FocusedRow(), c.focused);
}

using M = TListTree::Move;
const auto shift = Qt::ShiftModifier;
const auto ctrl = Qt::ControlModifier;

// Traces: in DownMovesSelectionAndCurrentRow, Click(3) selects 3 and Ctrl+Click(8) adds 8 and
// focuses it, so Down moves from the focus, not from current row 3, reaching 9, and the second
// Down is held at 9. In ShiftClickReplacesAnEarlierRange, Click(5) then Shift+Click(8) selects
// 5..8; Shift+Click(4) measures again from current row 5, so 4..5 replaces that range. In
// CtrlClickDeselectingTheCurrentRowLeavesNone, Ctrl+Click on the current row 2 leaves no current
// row while the focus stays on 2.
const SelectionCase selectionCases[] = {
    // mouse
    { "PlainClickSelectsOnlyTheRow", { Click(2), Click(6, ctrl), Click(4) }, { 4 }, 4, 4 },
    { "PlainClickOnASelectedRowDeselectsTheOthers", { Click(2), Click(6, shift), Click(4) }, { 4 },
        4, 4 },
    { "CtrlClickAddsWithoutMovingTheCurrentRow", { Click(2), Click(5, ctrl) }, { 2, 5 }, 2, 5 },
    { "CtrlClickDeselectingTheCurrentRowLeavesNone", { Click(2), Click(5, ctrl), Click(2, ctrl) },
        { 5 }, -1, 2 },
    { "CtrlClickOnTheOnlySelectedRowKeepsIt",
        { Click(2), Click(5, ctrl), Click(2, ctrl), Click(5, ctrl) }, { 5 }, -1, 5 },
    { "CtrlClickWithNothingSelectedSelects", { Click(3, ctrl) }, { 3 }, -1, 3 },
    { "ShiftClickSelectsDownFromTheCurrentRow", { Click(3), Click(7, shift) }, { 3, 4, 5, 6, 7 }, 3,
        7 },
    { "ShiftClickSelectsUpFromTheCurrentRow", { Click(6), Click(4, ctrl), Click(2, shift) },
        { 2, 3, 4, 5, 6 }, 6, 2 },
    { "ShiftClickWithoutCurrentRowStartsAtTheFirstRow", { Click(3, shift) }, { 0, 1, 2, 3 }, -1,
        3 },
    { "ShiftClickReplacesAnEarlierRange", { Click(5), Click(8, shift), Click(4, shift) }, { 4, 5 },
        5, 4 },
    { "ShiftWinsOverCtrl", { Click(1), Click(3, shift | ctrl) }, { 1, 2, 3 }, 1, 3 },
    { "ClickBelowTheLastRowOnlyDropsTheFocus", { Click(3), Click(5, ctrl), Click(-1) }, { 3, 5 }, 3,
        -1 },
    { "RightClickOnASelectedRowMovesOnlyTheFocus", { Click(1), Click(4, shift), RightClick(2) },
        { 1, 2, 3, 4 }, 1, 2 },
    { "RightClickOnAnUnselectedRowActsAsAClickWhenOneIsSelected", { Click(1), RightClick(5) },
        { 5 }, 5, 5 },
    { "RightClickOnAnUnselectedRowActsAsAClickWhenNoneIsSelected", { RightClick(5) }, { 5 }, 5, 5 },
    { "RightClickOnAnUnselectedRowDoesNothingWhenTwoAreSelected",
        { Click(1), Click(2, ctrl), RightClick(7) }, { 1, 2 }, 1, 2 },
    { "RightClickBelowTheLastRowDoesNothing", { Click(1), RightClick(-1) }, { 1 }, 1, 1 },
    // keyboard
    { "DownWithoutFocusLandsOnTheFirstRow", { Key(M::Down) }, { 0 }, 0, 0 },
    { "EndWithoutFocusLandsOnTheLastRow", { Key(M::End) }, { 9 }, 9, 9 },
    { "DownMovesSelectionAndCurrentRow", { Click(3), Click(8, ctrl), Key(M::Down), Key(M::Down) },
        { 9 }, 9, 9 },
    { "DownStopsAtTheLastRow", { Click(9), Key(M::Down) }, { 9 }, 9, 9 },
    { "UpStopsAtTheFirstRow", { Click(0), Key(M::Up) }, { 0 }, 0, 0 },
    { "PageDownMovesAPage", { Click(3), Key(M::PageDown) }, { 7 }, 7, 7 },
    { "PageDownStopsAtTheLastRow", { Click(7), Key(M::PageDown) }, { 9 }, 9, 9 },
    { "PageUpStopsAtTheFirstRow", { Click(2), Key(M::PageUp) }, { 0 }, 0, 0 },
    { "HomeAndEnd", { Click(4), Key(M::End), Key(M::Home) }, { 0 }, 0, 0 },
    { "ShiftDownExtendsFromTheCurrentRow", { Click(3), Key(M::Down, shift), Key(M::Down, shift) },
        { 3, 4, 5 }, 3, 5 },
    { "ShiftUpAfterShiftDownShrinksTheRange",
        { Click(3), Key(M::Down, shift), Key(M::Down, shift), Key(M::Up, shift) }, { 3, 4 }, 3, 4 },
    { "ShiftHomeSelectsUpToTheFirstRow", { Click(2), Click(6, ctrl), Key(M::Home, shift) },
        { 0, 1, 2 }, 2, 0 },
    { "ShiftEndWithoutCurrentRowSelectsEverything", { Key(M::End, shift) },
        { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 }, -1, 9 },
    { "CtrlDownMovesOnlyTheFocus", { Click(3), Key(M::Down, ctrl) }, { 3 }, 3, 4 },
    { "CtrlSpaceTogglesTheFocusedRow", { Click(3), Key(M::Down, ctrl), Space(ctrl) }, { 3, 4 }, 3,
        4 },
    { "CtrlSpaceOnTheCurrentRowDeselectsIt", { Click(3), Space(ctrl) }, {}, -1, 3 },
    { "SpaceMakesTheFocusedRowTheOnlySelectedAndCurrent", { Click(3), Click(6, ctrl), Space() },
        { 6 }, 6, 6 },
    { "SpaceWithoutFocusDoesNothing", { Click(3), Click(-1), Space() }, { 3 }, 3, -1 },
    { "LeftOrRightReducesTheSelectionToTheFocusedRow", { Click(3), Click(6, shift), LeftRight() },
        { 6 }, 6, 6 },
};

// The fourth argument names each instantiated test after its case, so every name in the table must
// be distinct and made only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(List, SelectionRules, testing::ValuesIn(selectionCases),
    [](const testing::TestParamInfo<SelectionCase>& testCase) { return testCase.param.name; });

// The checks run after every action, so a change made by any single action is caught at that step.
TEST(SelectionRulesOnAnEmptyList, DoNothing)
{
    TListTree list;
    for (const Action& action : { Click(0), Click(-1), RightClick(0), Key(M::Down),
             Key(M::End, shift), Space(), Space(ctrl), LeftRight() }) {
        Perform(list, action);
        EXPECT_EQ(list.SelectedCount(), 0);
        EXPECT_EQ(list.FocusedRow(), -1);
        EXPECT_EQ(list.CurrentRow(), -1);
    }
}

} // namespace
} // namespace quillmere

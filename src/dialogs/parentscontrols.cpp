/*
 * Lists the controls of a dialog for two parents, in tab and drawing order. AlleleButton works out
 * the place of each allele button from its number, and ParentsControls adds the buttons in ranges
 * between the other controls. Each range starts at the top of a column, where kGroup is set, so
 * that the radio buttons of one column exclude each other and no others; splitting a range inside
 * a column would break this.
 */
#include "dialogs/parentscontrols.h"

#include <array>

namespace {

constexpr int kColumnWidth = 20;
constexpr int kRowHeight = 10;
constexpr int kParentOffset = 100; // parent 2 lies this much lower

// The allele columns of loci A to P: rows (the alleles with "--" last) and the two columns' x.
struct LocusColumns {
    int rows;
    int left;
    int right;
};
// The loci lie 55 units apart and their two columns 25, which leaves 5 between buttons 20 wide.
constexpr std::array<LocusColumns, 5> kLoci{
    {{3, 30, 55}, {4, 85, 110}, {4, 140, 165}, {3, 195, 220}, {3, 250, 275}}};
// The number after the last allele button: 2 * (3 + 4 + 4 + 3 + 3) = 34.
constexpr int kSpottingButton = 34;

// Buttons count down the left column of a locus, then the right, then on to the next locus. Button
// 12 with parent 1, the second parent: the first locus takes 0 to 5, so it is 6 within the second;
// 6 % 4 = row 2, right column, x = 110, y = 50 + 20 + 100 = 170.
ControlDef AlleleButton(int parent, int button) {
    const int base = parent == 0 ? IDC_ALLELE_BASE_1 : IDC_ALLELE_BASE_2;
    const int down = parent * kParentOffset;
    if (button >= kSpottingButton) {
        // Not spotted above spotted; the pair is one column.
        const int row = button - kSpottingButton;
        return {base + button,
                ControlKind::RadioPush,
                {305, 50 + 15 * row + down, 40, kRowHeight},
                row == 0 ? kGroup : 0u};
    }
    int first = 0;
    for (const LocusColumns& locus : kLoci) {
        if (button < first + 2 * locus.rows) {
            const int inLocus = button - first;
            const int row = inLocus % locus.rows;
            const int x = inLocus < locus.rows ? locus.left : locus.right;
            return {base + button,
                    ControlKind::RadioPush,
                    {x, 50 + kRowHeight * row + down, kColumnWidth, kRowHeight},
                    row == 0 ? kGroup : 0u};
        }
        first += 2 * locus.rows;
    }
    return {};
}

void AddButtons(std::vector<ControlDef>& controls, int parent, int from, int to) {
    for (int button = from; button <= to; ++button) {
        controls.push_back(AlleleButton(parent, button));
    }
}

} // namespace

std::vector<ControlDef> ParentsControls() {
    std::vector<ControlDef> controls{
        {IDOK, ControlKind::DefaultButton, {240, 220, 50, 14}, kGroup | kTabStop},
        {IDCANCEL, ControlKind::PushButton, {305, 220, 50, 14}, kTabStop},
    };
    AddButtons(controls, 0, 0, 5);
    AddButtons(controls, 0, 14, 33);
    controls.push_back(
        {IDC_COLOUR_1, ControlKind::ComboBox, {30, 30, 265, 186}, kGroup | kTabStop});
    controls.push_back({IDC_PARENT_FRAME_1, ControlKind::GroupBox, {20, 15, 335, 85}});
    AddButtons(controls, 1, 0, 5);
    AddButtons(controls, 1, 14, 33);
    controls.push_back(
        {IDC_COLOUR_2, ControlKind::ComboBox, {30, 130, 265, 149}, kGroup | kTabStop});
    controls.push_back({IDC_PARENT_FRAME_2, ControlKind::GroupBox, {20, 115, 335, 85}});
    AddButtons(controls, 1, 34, 35);
    AddButtons(controls, 0, 34, 35);
    AddButtons(controls, 0, 6, 13);
    AddButtons(controls, 1, 6, 13);
    controls.push_back({IDC_LANGUAGE_1, ControlKind::Radio, {20, 220, 85, 15}, kGroup});
    controls.push_back({IDC_LANGUAGE_2, ControlKind::Radio, {120, 220, 90, 15}});
    // Both toggles sit right of their parent's colour box, which ends at 30 + 265 = 295, and share
    // its y of 30 or 130.
    for (const int toggle :
         {IDC_HOMOZYGOUS_1, IDC_NEXT_PATTERN_1, IDC_HOMOZYGOUS_2, IDC_NEXT_PATTERN_2}) {
        const bool homozygous = toggle == IDC_HOMOZYGOUS_1 || toggle == IDC_HOMOZYGOUS_2;
        const int y = toggle == IDC_HOMOZYGOUS_1 || toggle == IDC_NEXT_PATTERN_1 ? 30 : 130;
        controls.push_back({toggle,
                            homozygous ? ControlKind::CheckPush : ControlKind::PushButton,
                            {homozygous ? 325 : 300, y, homozygous ? 20 : 10, 10},
                            kGroup | kTabStop});
    }
    return controls;
}

// A compact text of a built document for tables of cases: one line per
// block, table part and text section, indented by depth, with the
// properties the builder decides and no laid-out positions.
//   p mt=14 mb=0            a block: its tag (and .class), vertical margins
//   li ol 5 decimal         a list item: list kind, number, marker style
//   table / table+caption top   row body / cell cs=2 va=1
//   text 12'plain ' 12b#ff0000'bold' center   runs: points, b i u s, a colour
//                           other than black, then 'text'; "@url" after a link
//                           run; a blank where no line may break shows as _
//   pre 10'line'            a preformatted line
//   marks in text: | line break, ~ no-break space, # picture or panel, % control
#pragma once

#include <string>

namespace htmlengine {
class TSectionList;
class TCellBasic;
}  // namespace htmlengine

namespace htmlengine::testing {

std::string DumpTree(const TCellBasic& cell);

}  // namespace htmlengine::testing

// The COBOL data of a table: its attribute items, its rows with their
// initial values and the column items that describe one row.
#pragma once

class Tvl_Table;

// The attribute items under the table program's definition; a message table
// without a second item ends the run (message 62).
void yrbtbatr(const Tvl_Table& table);
// One group per row, each exactly the table's row length.
void yrbtbrow(const Tvl_Table& table);
// The column items of a linkage area, in definition order.
void genColumnItems(const Tvl_Table& table);

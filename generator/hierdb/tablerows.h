// The COBOL data of a table: its attribute items, its rows with their
// initial values and the column items that describe one row; the prologue of
// its table program and its linkage area in an application.
#pragma once

class Tvl_Table;

// The attribute items under the table program's definition; a message table
// without a second item ends the run (message 62).
void yrbtbatr(const Tvl_Table& table);
// One group per row, each exactly the table's row length.
void yrbtbrow(const Tvl_Table& table);
// The column items of a linkage area, in definition order.
void genColumnItems(const Tvl_Table& table);
// The prologue comments of a table program.
void yrbtbpro(const Tvl_Table& table);
// One table's linkage area in an application: its attribute items, its rows
// array and its column items.
void genTableLinkage(const Tvl_Table& table);

// What the path-table writer and the start-up code that fills the tables share.
#pragma once

#include <vector>

class Tvl_Appl;
class Tvl_Process;
class Tvl_Record;

// Whether `p` gets a path table: a path call, or an update through the path
// that another process of the application updates as a path call.
bool hasHquPathTable(const Tvl_Process& p, const Tvl_Appl& a);
// The segment records of the SSAs that are entries of `p`'s path table, in
// order. On ADD every SSA from the first path SSA on is an entry; on the other
// options the path SSAs and the last one.
std::vector<const Tvl_Record*> hquPathEntries(const Tvl_Process& p);

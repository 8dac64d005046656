// The writers of the process and statement-group sections, each also callable
// on its own.
#pragma once

class Tvl_Appl;
class Tvl_Process;
class Tvl_FunctionItem;

// The stack-linkage, process and flow sections of every main process.
void genMainProcessFlows(Tvl_Appl& appl);
// The section of every process that is not a main process.
void genProcessSections(Tvl_Appl& appl);
// The section of one process.
void genProcessSection(Tvl_Process& process, Tvl_Appl& appl);
// The section of every statement group.
void genStatementGroupSections(Tvl_Appl& appl);
// The value a function's return item gets when its statements run off the end.
void genDefaultReturnValue(const Tvl_Process& process, const Tvl_FunctionItem& returnItem);

// Which PCB masks ("QYWPCB-" + number) a program of a target declares, so
// that the schedule section and the direct database call point only at
// masks that exist.
#pragma once

class Tvl_Pcb;

enum class PcbMask { none, alternate, expressAlternate, terminal, database, sequential };

// Whether a program of `target` with a PSB declares the I/O PCB's mask
// "QYWPCB-0": every target but those whose PSB lists only database PCBs.
bool hasIoPcbMask(int target);
// The mask `pcb` gets in a program of `target`: the monitor and batch
// targets of the host take every PCB, the others their database PCBs, and
// some none at all (their programs call no database through a PCB).
PcbMask pcbMaskOf(int target, const Tvl_Pcb& pcb);

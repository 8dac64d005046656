// The print-line layouts and numeric edit views are written in linelayout.cpp
// and numericview.cpp; nothing of them is pending.

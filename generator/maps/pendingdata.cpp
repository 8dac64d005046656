// The data writers of the mapping services program all have their own units
// now; this unit is left empty until the build drops it.

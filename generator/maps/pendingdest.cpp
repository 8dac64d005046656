// The print destination writers all have units of their own now; nothing is
// left standing in for them here.

// A source for the targets that only build a precompiled header.

// The source of the hosts of the precompiled headers.

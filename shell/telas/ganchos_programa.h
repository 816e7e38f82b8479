#pragma once
// The hooks the program installs at start.

// Hooks of the screen kit and the report engine: the access check of every window's
// activation, last combo key into gsUltimaTecla,
// display formats through the common formatters, the report clock on gfAgora.
void gfInstalarGanchosPrograma();

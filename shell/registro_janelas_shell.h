#pragma once
// Registers the users, groups, permissions, password, confirmation, backup and
// company-parameter windows with the menus, and installs the confirmation hook
// and the restart of the company-parameter window. Called once at start-up.
void gfRegistrarJanelasControleAcesso();

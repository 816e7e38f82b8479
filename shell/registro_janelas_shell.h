#pragma once
// Registers the users, groups, permissions, password, confirmation, backup,
// company-parameter, information, printer, selection and shortcut windows with the menus, and installs the confirmation hook
// and the restart of the company-parameter window. Called once at start-up.
void gfRegistrarJanelasControleAcesso();

#pragma once
// Registers the users, groups, permissions, password, confirmation, backup,
// company-parameter, information, printer, selection and shortcut windows with the
// menus, each with the screen it checks. Called once at start-up.
void gfRegistrarJanelasControleAcesso();

#pragma once
// Opening of goConexao from the settings-file values.
#include "platform/db/conexao.h"

#include <QString>

// Product values set by every successful opening.
inline constexpr const char* ksTituloSistema = "Pravon Financeiro";
inline constexpr long klSistemaID = 293;

// Name of the desktop database file in CAMINHO_REDE.
inline constexpr const char* ksArquivoBaseDesktop = "Telvarin.MDB";

// Installation settings of the Oracle connection (the password is sealed).
inline constexpr const char* ksConfigOracleFonte = "ORACLE_FONTE_DADOS";
inline constexpr const char* ksConfigOracleUsuario = "ORACLE_USUARIO";
inline constexpr const char* ksConfigOracleSenha = "ORACLE_SENHA";

// Opens goConexao for gsTipoAcesso and sets gsTituloSistema and glSistemaID.
// On failure it shows the error, offers the set-up window for ACCESS and ends the
// program (gfEncerrarPrograma); it does not return.
void gfAbrirConexaoBD();

// What the data-access layer needs to open the connection of the current settings.
// An unknown type gives parameters whose opening fails. Throws segredos::ErroSegredo
// when a sealed setting it needs cannot be opened.
db::ParametrosConexao gfParametrosConexaoBD();

// The installation's connection text in the form of the table of database types
// (Windows drivers), with the values of the current settings; empty for an unknown type.
// It carries the password in clear: never log or show it.
QString gfTextoConexaoBD();

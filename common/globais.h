#pragma once
// The shared variables of the whole program. Tests reset them with gfRestaurarGlobais().
#include "platform/db/conexao.h"

#include <QDate>
#include <QString>
#include <memory>

// The main database connection, opened at start-up.
extern std::unique_ptr<db::Conexao> goConexao;

// Logged-in user.
extern QString gsUsuario;
extern long glUsuarioID;
extern long glGrupoUsuarioID;
extern int giNivelExperiencia; // 1 beginner, 2 experienced
extern bool gbNovaVersao;      // the user has not seen what is new since the last upgrade

// Working date.
extern QDate gdtDataTrabalho;

// Product values set when the connection opens.
extern QString gsTituloSistema;
extern long glSistemaID;

// Company data loaded at start-up.
extern QString gsNomeEmpresa;
extern int giTipoEmpresaID;
extern double gdPercentualICMS;
extern long glEstadoID;
extern bool gbImprimirDescontoEspecial;

// Settings-file values.
extern QString gsCaminhoRede;
extern QString gsCaminhoCep;
extern QString gsTipoAcesso;
extern QString gsServidor;
extern QString gsUsuarioBD;
extern QString gsSenhaBD; // as the settings file holds it (sealed, or scrambled in older files)
extern QString gsDatabase;

// Workstation identifier.
extern QString gsNumeroHD;

// Screen number checked by multi-mode forms.
extern long glTelaID;

// Key code of the last key pressed in a combo box.
extern int gsUltimaTecla;

// Parameters between forms.
extern long glParametro1;
extern long glParametro2;
extern long glParametro3;
extern long glParametro4;
extern long glParametro5;
extern QString gsParametro1;
extern QString gsParametro2;
extern QString gsParametro3;
extern QString gsParametro4;
extern double gdParametro1;
extern bool gbRetorno;
extern long glTipoOperacao;
extern long glNumeroNFe;
extern long glNFeFinalidade;
extern QString gsNFeReferenciada;

// Support contacts (installation settings).
extern QString gsSuporteTelefone;
extern QString gsSuporteEmail;
extern QString gsSuporteSite;

// Puts every shared variable back to its start value (the connection is closed and dropped).
void gfRestaurarGlobais();

#pragma once
// Proof by login name and password that someone may do what the logged-in user
// may not do alone: the operator confirmation of the point of sale (group 1 or a
// group with PermissaoEspecialFrenteCaixa) and the administrator release (group 1).
#include <QString>

enum class ResultadoConfirmacao { Confirmado,
                                  UsuarioNaoEncontrado,
                                  SenhaIncorreta,
                                  SemPermissao };

enum class TipoConfirmacao { Operador,
                             Administrador };

// plPessoaID receives the confirming user's party when confirmed.
ResultadoConfirmacao gfConfirmarUsuario(TipoConfirmacao peTipo, const QString& psLogin, const QString& psSenha,
                                        long* plPessoaID = nullptr);

// The message of a refusal, as each dialog words it; empty for Confirmado.
QString gfMensagemConfirmacao(TipoConfirmacao peTipo, ResultadoConfirmacao peResultado);

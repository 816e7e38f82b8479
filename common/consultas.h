#pragma once
// One value of one row, existence tests, a party's one-line address and the
// administrator's release of a locked record. Each routine reads at most one row
// (the first the query returns) and closes its recordset; a missing row gives
// an empty text, 0 or false unless the routine says otherwise; database errors reach the
// caller.
#include <QString>
#include <functional>

class QObject;

// Generic readers; Null and a missing row give an empty text. Table and column names
// come from the program and must be plain identifiers (std::invalid_argument otherwise).
QString gfPegarCampoPorID(long plID, const QString& psTabela, const QString& psCampo);
QString gfPegarCampoPorChave(long plValor, const QString& psCampo, const QString& psTabela, const QString& psChave);
// The key is the id held in the control's tag.
QString gfPegarDescricaoPorTag(const QString& psTabela, const QString& psCampo, const QString& psChave,
                               const QObject* poControle);

QString gfPegarCodigoProduto(long plProdutoID);
QString gfPegarCodigoPessoa(long plPessoaID);
QString gfPegarCpfCnpjPessoa(long plPessoaID);
QString gfPegarEmailPessoa(long plPessoaID);
QString gfPegarUnidadeMedidaProduto(long plProdutoID);
QString gfPegarCodigoServico(long plServicoID);
long gfPegarIDProdutoPorCodigo(const QString& psCodigo);
QString gfPegarObservacaoNatureza(long plNaturezaID);
bool gfPegarAreaLivreComercio(long plNaturezaID);
// A nature without an account: the message and 0.
long gfPegarPlanoContaNatureza(long plNaturezaID);
long gfPegarLeiTransparenciaNatureza(long plNaturezaID);
double gfPegarPercentualImpostosServico(long plServicoID);
QString gfPegarDescricaoContaCaixa(const QObject* poControle);
QString gfPegarDescricaoContaMovimento(const QObject* poControle);
// A cash box wins over a bank account; an output not set keeps the caller's value.
bool gfPegarContaCondicaoPagamento(long plCondicaoPagamentoID, long& plContaCaixaID, long& plContaMovimentoID);
// The greatest serial in text order, read as a number; in the current unit.
double gfPegarUltimoNumeroSerie(long plProdutoID);
// 100 without a model row of the type; Null gives 0.
long gfPegarNumeroMaximoItens(long plTipoNotaID);

bool gfVerificarEnderecoPessoa(long plPessoaID);
bool gfVerificarTipoEnderecoPessoa(long plPessoaID, long plTipoEnderecoID);
bool gfVerificarGradeProduto(long plProdutoId);
bool gfVerificarSerieProduto(long plProdutoId);
bool gfVerificarUsuarioAdministrador();

// "Logradouro, Numero Complemento CEP:00000-000"; empty without the address.
QString gfMontarEnderecoPessoa(long plPessoaID, long plTipoEnderecoID);
// UF (upper case) and EstadoID of the current unit's first address; "" and 0 without one.
void gfPegarEstadoUnidade(QString& psUF, long& plEstadoID);

// True when the record is not in one of the comma-separated states, or when an
// administrator released the change (UsuarioAdmPermissao then holds who did).
bool gfSolicitarLiberacaoAdministrador(const QString& psTabela, const QString& psChave, long plID,
                                       const QString& psSituacoes);
// Shows the administrator confirmation modally; it leaves gbRetorno and glParametro1.
void gfDefinirLiberacaoAdministrador(std::function<void()> pfConfirmar);

// Digits 1..7 to "Dom/Seg/Ter/Qua/Qui/Sex/Sáb" without the final "/".
QString gfMontarDiasSemana(long plDias);

#pragma once
// Combo and list fillers. Each item shows a text and carries the row's key as its
// datum. Typed-prefix fillers (gfMontarCombo + entity) list the rows whose search
// column starts with the combo's typed text, which goes to the query as a bound
// parameter with its LIKE wildcards escaped; whole-list fillers end in Fixa. Table
// and column names come from the program and must be plain identifiers. The
// caption label argument is not used (callers pass it to keep one calling form).
// Database errors reach the caller unless a filler says otherwise.
#include "common/literais.h" // gfPadraoPrefixo

#include <QString>

class QLabel;
class QWidget;
namespace ui {
class Combo;
}

void gfMontarComboPesquisa(ui::Combo* poCombo, QWidget* poRotulo, const QString& psTabela, const QString& psCampoID,
                           const QString& psCampoCodigo, const QString& psCampoDescricao, bool pbUnidade,
                           bool pbOrdenarPorID);
void gfMontarComboFixa(ui::Combo* poCombo, QWidget* poRotulo, const QString& psTabela, const QString& psCampoID,
                       const QString& psCampoCodigo, bool pbUnidade, const QString& psCampoDescricao,
                       bool pbOrdenarPorID);
// Reports failures in the error box and answers false.
bool gfMontarComboFixaPesquisa(ui::Combo* poCombo, QWidget* poRotulo, const QString& psTabela, const QString& psCampoID,
                               const QString& psCampoCodigo, bool pbUnidade, const QString& psCampoDescricao);
void gfMontarComboPesquisaTransacao(long plTransacaoID, ui::Combo* poCombo, QWidget* poRotulo, const QString& psTabela,
                                    const QString& psCampoID, const QString& psCampoCodigo,
                                    const QString& psCampoDescricao, bool pbUnidade, bool pbOrdenarPorID);
// The one row whose id is plID, selected, its id in the Tag; none: empty list, index -1, Tag "".
void gfCarregarComboRegistro(ui::Combo* poCombo, QWidget* poRotulo, const QString& psTabela, const QString& psCampoID,
                             const QString& psCampoCodigo, long plID, const QString& psCampoDescricao = {});
void gfMontarComboTributacaoFixa(ui::Combo* poCombo, QWidget* poRotulo, const QString& psTabela,
                                 const QString& psCampoID, const QString& psCampoCodigo, bool pbSemEfeito,
                                 const QString& psCampoDescricao);

void gfPosicionarCombo(ui::Combo* poCombo, long plID);
bool gfPosicionarComboFixa(ui::Combo* poCombo, long plID);
void gfPosicionarComboTexto(ui::Combo* poCombo, const QString& psTexto);
void gfMontarComboFonte(ui::Combo* poCombo);
// The three tax regimes of the Federal Revenue, data 1 to 3; no item chosen.
void gfMontarComboRegimeTributario(ui::Combo* poCombo);
void gfPreencherCodigoPorID(QWidget* poControle, long plID, const QString& psTabela);

// Parties (Pessoa with its roles). psClasses: "1,4,6".
void gfMontarComboPessoa(ui::Combo* poCombo, QWidget* poRotulo, const QString& psClasses, bool pbIncluirEmpresa,
                         bool pbSomenteEmpresa, bool pbSomenteHabilitadas);
void gfMontarComboPessoaTodas(ui::Combo* poCombo, QWidget* poRotulo, const QString& psClasses, bool pbIncluirEmpresa,
                              bool pbSomenteEmpresa);
void gfMontarComboPessoaFixa(ui::Combo* poCombo, QWidget* poRotulo, const QString& psClasses, bool pbIncluirEmpresa,
                             bool pbSomenteEmpresa);
// The enabled parties of the roles and the operating units (the head office and the branches)
// whatever their roles: a unit holds none of a client's, yet an exit to it is a transfer.
void gfMontarComboPessoaEUnidades(ui::Combo* poCombo, const QString& psClasses);
// Shows and orders by the trade name and matches the typed prefix against it too.
void gfMontarComboPessoaFantasia(ui::Combo* poCombo, QWidget* poRotulo, const QString& psClasses, bool pbIncluirEmpresa,
                                 bool pbSomenteEmpresa, bool pbSomenteHabilitadas);
void gfMontarComboResponsavel(long plEmpresaID, ui::Combo* poCombo, QWidget* poRotulo);

void gfMontarComboPais(ui::Combo* poCombo, QWidget* poRotulo);
void gfMontarComboEstadoFixa(ui::Combo* poCombo, QWidget* poRotulo, long plPaisID);
void gfMontarComboEstado(ui::Combo* poCombo, QWidget* poRotulo, long plPaisID);
void gfMontarComboCidadeFixa(ui::Combo* poCombo, QWidget* poRotulo, long plEstadoID);
void gfMontarComboCidade(ui::Combo* poCombo, QWidget* poRotulo, long plEstadoID);
void gfMontarComboBairroFixa(ui::Combo* poCombo, QWidget* poRotulo, long plCidadeID);
void gfMontarComboBairro(ui::Combo* poCombo, QWidget* poRotulo, long plCidadeID);
void gfMontarComboBairroCidade(ui::Combo* poCombo, QWidget* poRotulo);
void gfMontarComboServico(ui::Combo* poCombo, QWidget* poRotulo);
void gfMontarComboGrupoConta(ui::Combo* poCombo, QWidget* poRotulo, long plSensoID);
void gfMontarComboSubGrupoConta(ui::Combo* poCombo, QWidget* poRotulo, long plSensoID);
void gfMontarComboPlanoConta(ui::Combo* poCombo, QWidget* poRotulo, long plSensoID);
void gfMontarComboContaCaixa(ui::Combo* poCombo, QWidget* poRotulo, bool pbIncluirDesativadas);
void gfMontarComboContaMovimentoFixa(ui::Combo* poCombo, QWidget* poRotulo, bool pbInvestimento, bool pbTodas,
                                     bool pbIncluirDesativadas);
void gfMontarComboCondicaoPagamento(ui::Combo* poCombo, QWidget* poRotulo, long plTipoLancamentoID,
                                    bool pbIncluirNaoPositivas);
void gfMontarComboSerieNF(ui::Combo* poCombo, QWidget* poRotulo, long plModeloNFID);
void gfMontarComboNaturezaFixa(ui::Combo* poCombo, QWidget* poRotulo, long plSensoID, long plTipoNatureza);
void gfMontarComboNaturezaSenso(ui::Combo* poCombo, QWidget* poRotulo, long plSensoID);
void gfMontarComboNatureza(ui::Combo* poCombo, QWidget* poRotulo, long plSensoID, long plTipoNatureza);
void gfMontarComboEnquadramentoIPI(ui::Combo* poCombo, QWidget* poRotulo, long plTributacaoIPIID);
void gfMontarComboNumeroSerie(ui::Combo* poCombo, QWidget* poRotulo, long plProdutoID);
// psSituacoes: ids separated by commas; empty: every row.
void gfMontarComboSituacaoFixa(ui::Combo* poCombo, QWidget* poRotulo, const QString& psSituacoes);

// Address loaders.
void gfMontarCombosLocalidade(long plPessoaID, long plBairroID, ui::Combo* poPais, ui::Combo* poEstado,
                              ui::Combo* poCidade, ui::Combo* poBairro, QWidget* poRotuloPais = nullptr,
                              QWidget* poRotuloEstado = nullptr, QWidget* poRotuloCidade = nullptr,
                              QWidget* poRotuloBairro = nullptr);
void gfPreencherDadosBairro(QWidget* poBairro, QLabel* poCidade, QLabel* poEstado, QLabel* poDDD = nullptr);
void gfPreencherEnderecoComercial(QWidget* poPessoa, QWidget* poLogradouro, QWidget* poNumero, QWidget* poComplemento,
                                  QWidget* poCep, QWidget* poBairro, QLabel* poCidade, QLabel* poEstado, QLabel* poDDD,
                                  QWidget* poTelefone);

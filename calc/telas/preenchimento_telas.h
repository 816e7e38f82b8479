#pragma once
// The thin screen side of the line and total routines: they compute through the
// value routines and put the results into the controls the document screens pass.
#include "calc/impostos_servico.h"
#include "calc/totais.h"

#include <QList>
#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QWidget;

namespace ui {
class Combo;
}

// Finds a nature by the typed code and direction: fills the combo (text and Tag) and the
// two base discounts, or clears them and says so in the status bar. Focus returns to the code.
bool gfBuscarNaturezaCodigo(QLineEdit* ptxtCodigo, QLabel* plblRotulo, ui::Combo* pcmbNatureza, long plSenso,
                            double& pdDescontoBasePIS, double& pdDescontoBaseCOFINS);

// The two modal forms that loading a product line may open belong to the product and
// transaction screens; they install how to open them. The variant picker reads and
// writes the parameter variables; the complementary text form leaves its text in gsParametro4.
void definirAberturaPesquisaGrade(std::function<void()> abrir);
void definirAberturaDescricaoComplementar(std::function<void(const QString& psRotuloProduto)> abrir);

// Fills a product line. False only when the variant picker was left without a choice.
bool gfPegarDadosProduto(bool pbAliquotaPorCliente, long plProdutoId, long plClienteId, QLineEdit* ptxtPreco,
                         QLineEdit* ptxtAliquotaIPI, QLineEdit* ptxtAliquotaICMS, QWidget* pProduto,
                         QLineEdit* ptxtValorICMS, long plTransacaoId, long plGrupoTabelaPrecoId, long plEstadoId,
                         QWidget* pMargem, QLabel* plblGrade, bool& pbDescricaoComplementar);

// Fills a service line; false, nothing filled, when the service does not exist.
bool gfPegarDadosServico(long plServicoId, QLineEdit* ptxtPreco, QLineEdit* ptxtAliquotaISS,
                         RetencoesServico& pRetencoes, long plClienteId, long plGrupoTabelaPrecoId, QLabel* plblUnidade);

// Refills a product combo from the text typed in it, with the busy pointer meanwhile.
void gfMontarComboProduto(ui::Combo* pcmbProduto, bool pbSomenteComposicao, bool pbSomenteSaida,
                          long plGrupoTabelaPrecoId);

// The IBPT lookup of the NCM screen (both fields) and of the service screen (national only).
bool gfExibirPercentualIBPT(const QString& psNcm, const QString& psExcecao, const QString& psServico,
                            QLineEdit* ptxtNacional, QLineEdit* ptxtImportado);

// The totals with their labels. The document id is the Tag of pIdDocumento; label lists are the
// screens' control arrays (a null entry is skipped).
int gfAtualizarTotaisProdutos(const QString& psTabela, QWidget* pIdDocumento, const QList<QLabel*>& plblProdutos,
                              const QList<QLabel*>& plblIPI, const QList<QLabel*>& plblICMS, qint16 piPermissao);
int gfAtualizarTotaisServicos(const QString& psTabela, QWidget* pIdDocumento, const QList<QLabel*>& plblServicos,
                              const QList<QLabel*>& plblISSRetido, const QList<QLabel*>& plblISSPagar,
                              const QList<QLabel*>& plblPisCofinsCssl, const QList<QLabel*>& plblIRRF,
                              const QList<QLabel*>& plblINSS, bool pbISSRetido, qint16 piPermissao);
int gfAtualizarTotalTransacao(const QString& psTabela, QWidget* pIdDocumento, const QList<QLabel*>& plblTotal,
                              qint16 piPermissao, QLabel* plblFrete = nullptr);

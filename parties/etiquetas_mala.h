#pragma once
// Address labels of the mailing selection, in its two models: the custom layout
// (ConfiguracaoMala), drawn by coordinates through the work table EtiquetaMala, and
// the three-column sheet, grouped three a row in the work table EtiquetaMalaPadrao
// and laid out as the banded report rptP4255. Both work tables hold this
// workstation's rows only. Nothing here needs a screen.
#include "common/gravacao.h"
#include "platform/report/dados.h"
#include "platform/report/relatorio.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace pessoas {

// The label models of the mailing window (the combo's item data).
inline constexpr int kModeloPersonalizado = 1;
inline constexpr int kModeloPimacoA4255 = 2;

// One address of the selection.
struct EnderecoEtiqueta {
    QString nome;
    QString logradouro;
    QString numero;
    QString complemento;
    QString cep;
    QString pais;
    QString uf;
    QString cidade;
    QString bairro;
};
// The rows of a selection with addresses (gfMontarSelecaoMala), in its order.
QList<EnderecoEtiqueta> lerEnderecosEtiqueta(const QString& psSelecao);
// The five lines of a label in a model; the footer is the last line, as typed.
QStringList linhasEtiqueta(const EnderecoEtiqueta& e, int piModelo, const QString& psRodape);

// The custom layout (the first ConfiguracaoMala row); twips and points.
struct LayoutMala {
    QString nomeFonte;
    int tamanhoFonte = 0;
    int espacamentoEntreLinha = 0;
    int alturaInicial = 0;
    int esquerdaInicial = 0;
    int horizontal = 0; // labels across
    int vertical = 0;   // label rows per page
    int espacamentoHorizontal = 0;
    int espacamentoVertical = 0;
};
// Nothing without a row (printing then takes every value as 0).
std::optional<LayoutMala> lerLayoutMala();
// Writes every layout row, so every unit prints alike.
int gravarLayoutMala(const LayoutMala& l, qint16 piPermissao);
// A layout with no label across or no row per page cannot be printed: the text
// that says why, or nothing.
std::optional<QString> falhaLayoutMala(const LayoutMala& l);

// A text of the custom layout at its place on its page (from 1), in twips from the
// printable area's top left, line 1 of a label bold.
struct TextoEtiqueta {
    int pagina = 1;
    double x = 0;
    double y = 0;
    QString texto;
    bool negrito = false;
};
// Labels "across" to a row, "vertical" rows to a page; each row's lines a line
// spacing apart, a row four spacings and the row gap below the last; the columns a
// pitch apart. The initial offsets move the grid on every page. Empty lines are left
// out. The layout must pass falhaLayoutMala.
QList<TextoEtiqueta> posicionarEtiquetas(const LayoutMala& l, const QList<QStringList>& pEtiquetas);

// The custom run's rows: this workstation's rows of EtiquetaMala are replaced by
// every selected address repeated piCopias times, in one transaction; then read
// back ordered by name. After a failure nothing stays and nothing should be printed.
comum::Resultado gravarEtiquetasPersonalizadas(const QList<EnderecoEtiqueta>& pEnderecos, int piCopias,
                                               qint16 piPermissao);
QList<EnderecoEtiqueta> lerEtiquetasPersonalizadas();

// The sheet run's rows: every address repeated piCopias times in a row, three
// labels to a row of EtiquetaMalaPadrao (columns A, B, C; lines 1 to 5), in one
// transaction; the rows read back in key order.
comum::Resultado gravarFolhaEtiquetas(const QList<EnderecoEtiqueta>& pEnderecos, int piCopias, const QString& psRodape,
                                      qint16 piPermissao);
report::Dados lerFolhaEtiquetas();
// The design rptP4255: one detail band of three labels, portrait A4.
std::unique_ptr<report::Relatorio> gfCriarRptP4255();

} // namespace pessoas

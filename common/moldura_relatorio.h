#pragma once
// What every report screen shares: the standard header and footer labels, the
// footer text with the database version, the work-table writes of this
// workstation, the preview or printer output and the error display chosen by
// each report design. Showing and printing are in common/telas/exibicao_relatorios.h.
//
// A run builds its work rows inside one short transaction (gfConstruirTrabalho), commits, reads the
// rows into memory and only then shows the report: no write lock is held while
// the report window is on screen.
#include "common/gravacao.h"
#include "platform/report/dados.h"
#include "platform/report/relatorio.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>

// How a report design shows an error of its generation.
enum class ErroRelatorioDesign {
    MensagemPlataforma,   // the platform's own message only
    TamanhoPapel,         // "O tamanho do papel deve ser configurado como A4."
    ErroAoGerar,          // "Erro ao gerar o relatório - " + description
    DescricaoEPlataforma, // the description, then the platform's message
    SomenteDescricao      // the description alone
};

enum class DestinoRelatorio { Tela,
                              Impressora };

inline const QString ksProcessandoRelatorio = QStringLiteral("Processando Relatório. Aguarde...");
inline const QString ksConfirmaImpressao = QStringLiteral("Confirma a impressão ?");

// "Vantorel " + gsTituloSistema + " 1." + the database version in three digits.
QString gfTextoRodapeRelatorio();

// Page header of the standard design: lblTitulo, "Página N de M" (lblPagina),
// lblData, lblHora, lblEmpresa and, when asked, lblFormula; page footer lblZelk.
// Answers the header band, whose height ends below the last label so the
// report may add its column captions under it (from alturaCabecalho on).
struct CabecalhoPadrao {
    report::Secao* secao = nullptr;
    double alturaCabecalho = 0;
};
CabecalhoPadrao gfMontarCabecalhoPadrao(report::Relatorio& poRelatorio, const QString& psTitulo,
                                        bool pbComFormula = true, bool pbComEmpresa = true);
// One caption per column, in a line of the page header at pdTopo (and a rule under them).
struct ColunaCabecalho {
    QString legenda;
    double esquerda = 0;
    double largura = 0;
    report::Alinhamento alinhamento = report::Alinhamento::Esquerda;
};
void gfAdicionarLegendas(report::Relatorio& poRelatorio, double pdTopo, const QList<ColunaCabecalho>& pColunas);

// Sets the labels the design has: lblEmpresa = gsNomeEmpresa, lblFormula, lblTitulo
// (when psTitulo is not empty) and the footer lblZelk.
void gfPreencherRotulosPadrao(report::Relatorio& poRelatorio, const QString& psTitulo, const QString& psFiltro);

// --- work tables ---

// The writes of one run of a work-table report, inside the frame of gfConstruirTrabalho.
class ConstrucaoTrabalho {
public:
    ConstrucaoTrabalho(const QString& psTabela, qint16 piPermissao);
    ConstrucaoTrabalho(const ConstrucaoTrabalho&) = delete;
    ConstrucaoTrabalho& operator=(const ConstrucaoTrabalho&) = delete;

    // Deletes this workstation's rows.
    int limpar();
    // One row with a fresh key (retried on a duplicate) and NumeroHD = gsNumeroHD.
    int inserir(const QStringList& psColunas, const QVariantList& pvValores);

    // This workstation's rows in key order.
    report::Dados ler(const QStringList& psOrdem) const;

private:
    QString tabela_;
    qint16 permissao_;
};

// Builds this workstation's rows of psTabela: pfPassos writes them and answers kSqlExecutado
// when they all went in. With write permission the run is one transaction, committed only
// then; without it every statement is refused by the write routine in its own box, with no
// lock taken. A refusal answers a failure with no text (it was told); an error no statement
// expected answers "Erro na gravação do registro." with its description.
// While it lives, the connection keeps up to kCacheDoTrabalhoKiB of the file's pages: a run that
// reads many rows, writes them as work rows, reads them back and removes them would otherwise
// evict its own pages and read them again from the file. The usual cache (a few MB) comes back
// after it, as SQLite gives its sorter as much memory as the page cache and its large sorts run
// slower with more. gfConstruirTrabalho holds one; a run that reads its rows before may too.
inline constexpr int kCacheDoTrabalhoKiB = 64 * 1024;
class CacheDoTrabalho {
public:
    CacheDoTrabalho();
    ~CacheDoTrabalho();
    CacheDoTrabalho(const CacheDoTrabalho&) = delete;
    CacheDoTrabalho& operator=(const CacheDoTrabalho&) = delete;
};

comum::Resultado gfConstruirTrabalho(const QString& psTabela, qint16 piPermissao,
                                     const std::function<int(ConstrucaoTrabalho&)>& pfPassos);

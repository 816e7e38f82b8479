#pragma once
// The DANFE in portrait and in landscape on the banded report engine.
#include "docprint/danfe_comum.h"

#include <memory>

namespace lumidoc {

struct DanfeMontado {
    std::unique_ptr<report::Relatorio> relatorio;
    report::Dados itens;
    report::Documento gerar() { return relatorio->gerar(itens); }
};

DanfeMontado montarDanfeRetrato(const NotaDanfe& nota, const QuadrosDanfe& quadros, const OpcoesDanfe& opcoes,
                                const CaixaProtocolo& protocolo);
DanfeMontado montarDanfePaisagem(const NotaDanfe& nota, const QuadrosDanfe& quadros, const OpcoesDanfe& opcoes,
                                 const CaixaProtocolo& protocolo);

// Helpers of both layouts, in the layouts' units.
namespace desenho {

report::Controle& rotulo(report::Secao& s, const QString& nome, double x, double y, double l, double a,
                         const QString& texto, double pontos, bool negrito = false,
                         report::Alinhamento alinhamento = report::Alinhamento::Esquerda);
report::Controle& memo(report::Secao& s, const QString& nome, double x, double y, double l, double a,
                       const QString& texto, double pontos);
report::Controle& moldura(report::Secao& s, const QString& nome, double x, double y, double l, double a);
report::Controle& reta(report::Secao& s, const QString& nome, double x1, double y1, double x2, double y2);
report::Controle& celula(report::Secao& s, const QString& nome, double x, double y, double l, double a,
                         const QString& titulo, const QString& valor,
                         report::Alinhamento alinhamento = report::Alinhamento::Esquerda, double pontosValor = 9);

// A column of the item table: its title (one or two lines), its value bound to
// a column of the item rows, its left rule in the title band and in the rows.
struct Coluna {
    QString nome;   // the value's control; the title is nome + "Titulo"
    QString titulo; // "\n" between two lines
    QString campo;
    double largura = 0;
    report::Alinhamento alinhamento = report::Alinhamento::Direita;
};

// Lays the columns from x0; answers where each starts.
QList<double> colunasDeItens(report::Secao& titulos, report::Secao& linha, const QList<Coluna>& colunas, double x0,
                             double topoTitulos, double alturaTitulos, double alturaLinha, double pontos,
                             double larguraTotal);

} // namespace desenho

} // namespace lumidoc

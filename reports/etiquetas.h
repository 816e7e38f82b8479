#pragma once
// Barcode labels of one product. With a label program recorded on this workstation the
// product's data go to four one-line files in this workstation's own folder under
// Temporarios, and the program is started directly (no shell) with the template, that
// folder and the number of copies as its arguments; nothing is typed into any window.
// Without one, the labels are laid out by the report engine, the bars drawn by zint.
#include "common/gravacao.h"
#include "platform/report/dados.h"
#include "platform/report/relatorio.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace relatorios {

struct DadosEtiqueta {
    QString grupo; // the sub-group's description
    QString codigo;
    QString descricao;
    QString barra;
};
std::optional<DadosEtiqueta> gfLerDadosEtiqueta(long plProdutoId);

// gsCaminhoRede/Temporarios/<this workstation>: two workstations never share the files.
QString gfPastaEtiquetas();
// gsCaminhoRede/Modelos/CodigoBarra.agx.
QString gfModeloEtiquetas();

// "grupo.txt", "codigo.txt", "descricao.txt" and "barra.txt", each one value and CR LF in
// Windows-1252, rewritten whole; the folder is made when missing.
comum::Resultado gfGravarArquivosEtiqueta(const DadosEtiqueta& pDados, const QString& psPasta);

// The arguments the label program gets: the template, the data folder, the number of copies.
QStringList gfArgumentosEtiquetas(const QString& psPasta, int piQuantidade);

// The rows of the engine's labels: one per copy.
report::Dados gfDadosEtiquetas(const DadosEtiqueta& pDados, int piQuantidade);
// One framed label of 9 x 3,5 cm per copy; the bars as EAN-13 for 12 or 13 digits, as Code 128
// for another even count of digits, left out for anything else (the number is printed).
std::unique_ptr<report::Relatorio> gfCriarRptEtiquetas(const QString& psBarra);

} // namespace relatorios

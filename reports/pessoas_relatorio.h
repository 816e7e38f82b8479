#pragma once
// The client and supplier lists of frmRelCl: the short list (RelatorioClienteSintetico), the
// detailed and condensed lists (RelatorioClienteAnalitico) and the spreadsheet of the detailed
// data, each run writing, reading back and removing this workstation's rows.
#include "common/gravacao.h"
#include "platform/report/dados.h"
#include "platform/report/relatorio.h"

#include <QDate>
#include <QString>
#include <functional>
#include <memory>

namespace relatorios {

struct FiltroPessoas {
    bool cliente = true, fornecedor = true, transportador = true, contato = true;
    bool somenteAtivos = true;
    long vendedorId = 0, centroCustoId = 0, atividadeId = 0;
    long paisId = 0, estadoId = 0, cidadeId = 0, bairroId = 0;
    long roteiroId = 0;
    QDate inicial, final; // both invalid: no registration period
};

// The combo texts of the chosen filters, for the condensed list's filter text.
struct TextosPessoas {
    QString centroCusto{}, atividade{}, pais{}, estado{}, cidade{}, bairro{}, roteiro{}, vendedor{};
};

// "Relatório de  Clientes/ Fornecedores" ... for the ticked classes, the last "/" removed.
QString gfTituloPessoas(const FiltroPessoas& pFiltro);
QString gfFiltroPessoasResumido(const FiltroPessoas& pFiltro, const TextosPessoas& pTextos);
// "Processando  5 de 120 de registros. Aguarde..."
QString gfProgressoPessoas(int piAtual, int piTotal);

struct ListaPessoas {
    comum::Resultado resultado;
    report::Dados dados;
};
using ProgressoPessoas = std::function<void(int atual, int total)>;
ListaPessoas gfMontarSinteticoPessoas(const FiltroPessoas& pFiltro, qint16 piPermissao,
                                      const ProgressoPessoas& pProgresso = {});
// The detailed rows, which the condensed list and the spreadsheet read as well.
ListaPessoas gfMontarAnaliticoPessoas(const FiltroPessoas& pFiltro, qint16 piPermissao,
                                      const ProgressoPessoas& pProgresso = {});

// The spreadsheet of the detailed rows: 16 columns under their headings, one row per party.
comum::Resultado gfExportarPessoas(const report::Dados& pAnalitico, const QString& psArquivo);

std::unique_ptr<report::Relatorio> gfCriarRptClien();
std::unique_ptr<report::Relatorio> gfCriarRptCliAn();
std::unique_ptr<report::Relatorio> gfCriarRptCliAnR();

} // namespace relatorios

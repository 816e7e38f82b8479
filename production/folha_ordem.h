#pragma once
// The production order sheet (rptOPS): the unit's heading, the customer block and three blocks of
// lines (products to make, goods the customer sent, own materials) through this workstation's
// RelatorioOPS rows, written and read back inside a transaction that is always undone, so no work
// row is committed and no lock is held while the preview is on screen.
#include "common/gravacao.h"
#include "platform/report/dados.h"
#include "platform/report/relatorio.h"

#include <QString>
#include <memory>

namespace industrializacao {

struct FolhaOrdem {
    comum::Resultado resultado; // a work row refused or failed: the sheet is not shown
    QString logotipo;           // an existing picture file, or empty
    QString razao, endereco, bairro, cnpj, ie, fones, email, site, fantasia, numeroOrdem;
    QString cliente, enderecoCliente, cidadeCliente, foneCliente, emailCliente, clienteCnpj, clienteIe, clienteContato,
        centroCusto, dataEmissao, dataPrevia, dataPrevistaTermino, pedido, zelk;
    QString totalServicos, totalVendas, totalOps, outras;
    report::Dados linhas; // the RelatorioOPS columns, in key order
};

FolhaOrdem montarFolhaOrdem(long plOrdemId, qint16 piPermissao);
std::unique_ptr<report::Relatorio> criarRptOPS(const FolhaOrdem& f);

} // namespace industrializacao

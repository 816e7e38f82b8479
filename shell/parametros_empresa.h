#pragma once
// The company-wide settings: the single Configuracao row and the name and CNPJ of
// the company's own party (Configuracao.ClienteID). The CNPJ is stored as digits.
#include "common/gravacao.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

struct ParametrosEmpresa {
    long clienteID = 0;
    QString nome;
    QString cnpj; // as typed or stored; saved as digits only
    bool industria = false, comercio = false, servico = false, balcao = false;
    long estadoID = 0;
    int optanteSimples = 0;   // 1..3, 0 none
    int leiTransparencia = 0; // 1..4, 0 none
    long tipoAtendimentoID = 0;
    bool tipoAtendimentoInformado = false; // the column holds a kind (0 "Não se aplica" is one)
    double aliquotaFrete = 0;
    QString caminhoLogotipo; // empty: Null
    bool apresentarTipoEmpresa = true;
    int situacaoST = 0; // 1..3, 0 none (left out of the save)
    double redutorFixoST = 0;
    bool notaUnificada = false, bloqueioVendaNegativa = false, impressoraFiscal = false, descricaoLonga = false,
         revendedorConsumidor = false, calcularDIFAL = false, obrigaTransporte = false, duplicidadeItem = false,
         descontoEspecial = false, aliquotaICMSProduto = false, produtoLote = false, importarPedidoAprovado = false,
         pedidoPadronizado = false, todosCRM = false, gerarCodigoProduto = false, bloquearOrcado = false,
         alterarCnpjCpf = false, alterarDatasOS = false, alterarPedidoAprovado = false;
    int origemPercentualComissao = 1;
    int origemPagamentoComissao = 1;
};

// The activity digits of the four boxes, in order (all four: 1234; none: 0).
int gfDigitosTipoEmpresa(const ParametrosEmpresa& p);
// Sets the four boxes from the stored digits.
void gfAplicarTipoEmpresa(ParametrosEmpresa& p, int piTipoEmpresaID);

// False when there is no Configuracao row.
bool gfLerParametrosEmpresa(ParametrosEmpresa& p);
// The update of Configuracao and of the company party, in one transaction. A refused
// statement (told by the write routine) answers a failure with no text; a negative freight
// rate or fixed ST rate is refused with its text and control before anything is written. On
// success gsNomeEmpresa takes the trimmed name.
comum::Resultado gfGravarParametrosEmpresa(const ParametrosEmpresa& p);

// A row of the window's lists: its key and the text shown.
struct ItemListaParametros {
    long id = 0;
    QString texto;
};
// The states of Brazil (PaisID 1) by name.
QList<ItemListaParametros> gfLerEstadosParametros();
// The kinds of service by description; with an id, that one only (0 is a kind of its own).
QList<ItemListaParametros> gfLerTiposAtendimento(std::optional<long> plTipoAtendimentoID = std::nullopt);

// Restarts the program (its own executable again, then this one ends at once).
// Tests replace it; nullptr puts the standard one back.
void gfReiniciarPrograma();
void gfDefinirReinicio(std::function<void()> pfReiniciar);

// Copy of the IBPT tax-burden percentages after a save with source 3; the business
// calculations install it (the shell does not depend on them). Without it nothing runs.
void gfDefinirAtualizacaoIBPT(std::function<void()> pfAtualizar);
void gfExecutarAtualizacaoIBPT();

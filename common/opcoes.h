#pragma once
// Option readers of the company row (Configuracao), the current unit's configuration,
// the unit's party and its invoice models. Each call reads the database again; a
// missing row or a Null column gives false, 0 or an empty text unless the reader says
// otherwise; database errors reach the caller. The current unit is the main window's unit combo (ui::servicos()).
#include <QDate>
#include <QString>

// Company row.
bool gfPegarNotaFiscalUnificada();
long gfPegarLeiTransparenciaFiscal();
bool gfPegarCalcularDIFAL();
bool gfPegarPermiteDuplicidadeItem(); // Null counts as true
qint16 gfPegarOrigemPagamentoComissao();
bool gfPegarPermitirAlterarCnpjCpf();
bool gfPegarPermitirAlterarDatasOS();
QString gfPegarNomeFantasiaEmpresa();
bool gfPegarGerarCodigoProduto();
bool gfVerificarOptanteSimplesFederal();
long gfPegarOptanteSimplesFederal();
QString gfPegarOptanteSimplesFederalTexto(); // "0" without a row
// The ICMS situation of the company's items is a CSOSN (Simples Nacional within its limits, CRT 1,
// and an unset regime) rather than a CST: over the sublimit (CRT 2) the ICMS is paid outside the
// Simples and the authority wants CST codes, as under the normal regime (CRT 3).
bool gfSituacaoICMSPorCSOSN();
// The TributacaoFederal mark of the SituacaoTributaria rows the company's items take, by the
// same rule: 2 the CSOSN rows, 3 the CST ones; 0, which marks none, under an unset regime.
long gfTributacaoFederalDasSituacoesICMS();
bool gfPegarUtilizarImpressoraFiscal();
bool gfPegarProdutoLote();
QString gfPegarQuantidadeCasasValorUnitario(); // "2" without a row or for Null
bool gfPegarObrigatoriedadeTransporte();
bool gfPegarUtilizarRevendedorConsumidor();
bool gfPegarImportarPedidoAprovado();
double gfPegarAliquotaFrete();
bool gfPegarBloqueioVendaNegativa();
bool gfPegarDescricaoLongaOrcamentoPedido();
long gfPegarTipoAtendimentoId();
QString gfPegarCaminhoLogotipo(); // upper case; only the head office (7) has a row

// Current unit's configuration row.
// A unit that never closed a month gives 1 January 1900, so that "the later of this and
// the report's start" stays the report's start.
QDate gfPegarUltimoMesFechado();
QString gfPegarFormatacaoNumeroNota();
QString gfPegarAgrupamento();
bool gfPegarDuplicataLadoLado();

// Current unit's party and invoice models.
bool gfPegarEmailNFeAutomatico();
// piTipo 1: products (TipoNotaID 1); otherwise services or both (TipoNotaID 2 or 3).
bool gfPegarNotaFiscalEletronica(int piTipo);

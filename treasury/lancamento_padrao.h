#pragma once
// Standard entries (LancamentoFinanceiroPadrao): named templates of a cash or bank entry,
// without date and amount, that the entry screen applies by code or by name.
#include "common/gravacao.h"
#include "treasury/lancamento_caixa.h"

#include <QList>
#include <QString>
#include <optional>

namespace tesouraria {

struct LancamentoPadrao {
    long id = 0; // the code; 0 for a new template
    QString descricao;
    Operacao operacao = Operacao::Entrada;
    long centroCustoId = 0;
    long planoContaId = 0;    // 0 stores Null
    int tipoContaOrigem = -1; // 0 cash box, 1 bank account; any other value: none
    long contaOrigem = 0;
    int tipoContaDestino = -1; // as the origin; -1 stores Null (no destination)
    long contaDestino = 0;
    long tipoLancamentoId = 0;
    QString numeroDocumento; // empty stores Null
    QString historico;
};

// "O lançamento padrão número " + code + " não existe no Banco de Dados."
QString gfMensagemPadraoInexistente(const QString& psCodigo);

std::optional<LancamentoPadrao> gfLerLancamentoPadrao(long plCodigo);
// Inserts (id 0, then id holds the new code) or updates the template.
comum::Resultado gfGravarLancamentoPadrao(LancamentoPadrao& p, qint16 piPermissao);
comum::Resultado gfExcluirLancamentoPadrao(long plCodigo, qint16 piPermissao);

// The entry a template gives, without date and amount.
LancamentoCaixa gfLancamentoDoPadrao(const LancamentoPadrao& p);

} // namespace tesouraria

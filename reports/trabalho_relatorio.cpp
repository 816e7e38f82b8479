#include "reports/trabalho_relatorio.h"

#include "common/execucao.h"
#include "common/formatacao.h"

namespace relatorios {

TrabalhoGerado gfGerarTrabalho(const QString& psTabela, qint16 piPermissao, const QStringList& psOrdem,
                               const std::function<int(ConstrucaoTrabalho&)>& pfLinhas)
{
    TrabalhoGerado g;
    g.resultado = gfConstruirTrabalho(psTabela, piPermissao, [&](ConstrucaoTrabalho& t) {
        if (t.limpar() != kSqlExecutado) return kSqlErro;
        if (pfLinhas(t) != kSqlExecutado) return kSqlErro;
        g.dados = t.ler(psOrdem);
        return t.limpar();
    });
    if (!g.resultado.ok) g.dados = report::Dados();
    return g;
}

double gfSomarCentavos(double pdTotal, double pdValor) { return gfArredondar(pdTotal + pdValor, 2); }

} // namespace relatorios

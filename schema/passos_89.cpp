// Version 89: screen rows for the fiscal printer's windows beside the point of sale (readings,
// rate programming and cash opening), so that their use is granted and checked.
#include "schema/passos.h"

#include "platform/db/recordset.h"
#include "schema/passos_34a81_apoio.h"

namespace schema {

namespace {

void msVersao89(ContextoPasso& c)
{
    const std::pair<const char*, const char*> telas[] = {
        {"frmAbert", "Movimentos --> Frente de Caixa - Abertura de Caixa"},
        {"frmRLX", "Movimentos --> Frente de Caixa - Leitura X e Redução Z"},
        {"frmRMFD", "Movimentos --> Frente de Caixa - Leituras da Memória Fiscal"},
        {"frmPAliq", "Movimentos --> Frente de Caixa - Programação de Alíquotas"},
    };
    for (const auto& [nomeForm, descricao] : telas) {
        const QString nome = QString::fromLatin1(nomeForm);
        db::Recordset existe =
            c.conexao().consultar(QStringLiteral("SELECT COUNT(*) FROM Tela WHERE NomeForm = ?"), {nome});
        if (!existe.eof() && existe.campo(0).toLongLong() > 0) continue;
        db::Recordset rs = c.conexao().consultar(QStringLiteral("SELECT MAX(TelaID) FROM Tela"));
        const int proxima = (rs.eof() || rs.campo(0).isNull() ? 0 : int(rs.campo(0).toLongLong())) + 1;
        c.sql(sqlInserirTela(proxima, QString::fromUtf8(descricao), nome));
    }
}

} // namespace

FuncaoPasso passos89(int versao) { return versao == 89 ? msVersao89 : nullptr; }

} // namespace schema

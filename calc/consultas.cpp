#include "calc/consultas.h"

#include "common/avisos_adiados.h"
#include "common/globais.h"
#include "platform/db/erro.h"
#include "platform/ui/servicos.h"

#include <QStringList>

namespace calc {

namespace {
db::Conexao& conexao()
{
    if (!goConexao)
        throw db::ErroBD(db::TipoErro::Outro, QStringLiteral("Conexão com o banco de dados não está aberta."));
    return *goConexao;
}
} // namespace

db::Recordset consultar(const QString& sql, const QVariantList& parametros)
{
    return conexao().consultar(sql, parametros);
}

void percorrer(const QString& sql, const QVariantList& parametros,
               const std::function<void(const db::Conexao::Linha&)>& porLinha)
{
    conexao().percorrer(sql, parametros, porLinha);
}

db::Valor primeiroValor(const QString& sql, const QVariantList& parametros)
{
    db::Recordset rs = consultar(sql, parametros);
    if (rs.eof())
        return db::Valor();
    db::Valor v = rs.campo(0);
    rs.fechar();
    return v;
}

bool existeLinha(const QString& sql, const QVariantList& parametros)
{
    db::Recordset rs = consultar(sql, parametros);
    const bool existe = !rs.eof();
    rs.fechar();
    return existe;
}

db::Valor campoConfiguracao(const QString& coluna)
{
    // The column name goes into the statement: only known names pass.
    static const QStringList permitidas = {
        QStringLiteral("AliquotaICMSProduto"),
        QStringLiteral("OptanteSimplesFederal"),
        QStringLiteral("AliquotaFrete"),
        QStringLiteral("UtilizarRevendedorConsumidor"),
        QStringLiteral("EstadoID"),
        QStringLiteral("QuantidadeCasasValorUnitario"),
        QStringLiteral("LeiTransparenciaFiscal"),
        QStringLiteral("CalcularDIFAL"),
    };
    if (!permitidas.contains(coluna))
        throw db::ErroBD(db::TipoErro::Outro, QStringLiteral("Coluna de configuração desconhecida: ") + coluna);
    return primeiroValor(QStringLiteral("SELECT %1 FROM Configuracao WHERE ClienteID = 7").arg(coluna));
}

int regimeTributario()
{
    return campoConfiguracao(QStringLiteral("OptanteSimplesFederal")).toInt();
}

long unidadeAtual()
{
    return ui::servicos().unidadeAtual();
}

} // namespace calc

#include "common/rodape.h"
#include "platform/ui/dialogos.h"

namespace calc {

void mostrarRodape(const QString& texto)
{
    gfMostrarMensagemRodape(texto);
}

// Raised by steps of saves as well: inside a save frame the box waits for its end.
void mostrarErro(const QString& descricao) { comum::mostrarAviso(descricao, ui::Icone::Critico, gsUsuario); }

} // namespace calc

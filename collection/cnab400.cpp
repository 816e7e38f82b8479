#include "collection/cnab400.h"

#include "collection/bancos_cobranca.h"
#include "collection/registro_cnab.h"
#include "common/documentos.h"

namespace cobranca {

namespace {

const BancoCobranca* bancoComRemessa(const QString& banco)
{
    const BancoCobranca* b = gfBancoCobranca(banco);
    return b && b->temRemessa() ? b : nullptr;
}

bool soDigitos(const QString& s, int minimo, int maximo)
{
    if (s.size() < minimo || s.size() > maximo) return false;
    for (QChar c : s)
        if (!c.isDigit()) return false;
    return true;
}

} // namespace

bool gfBancoComRemessa(const QString& psBanco) { return bancoComRemessa(psBanco) != nullptr; }

QStringList gfCarteirasRemessa(const QString& psBanco)
{
    const BancoCobranca* b = bancoComRemessa(psBanco);
    return b ? b->carteiras : QStringList();
}

QString gfTextoCnab(const QString& psTexto)
{
    QString s;
    for (QChar c : psTexto.normalized(QString::NormalizationForm_KD)) {
        if (c.category() == QChar::Mark_NonSpacing) continue;
        const ushort u = c.unicode();
        s += (u >= 0x20 && u < 0x7F) ? c.toUpper() : QLatin1Char(' ');
    }
    return s;
}

QString gfConsistirTituloCnab(const QString& psBanco, const TituloCnab& t)
{
    const QString nome = QStringLiteral("Título %1 (%2): ").arg(t.lancamentoID).arg(t.sacado.trimmed());
    const BancoCobranca* banco = bancoComRemessa(psBanco);
    QString motivo;
    if (!banco || !banco->carteiras.contains(t.carteira))
        motivo = QStringLiteral("a carteira \"%1\" não é do banco %2.").arg(t.carteira, psBanco);
    else if (!soDigitos(t.nossoNumero, 1, banco->larguraNossoNumero) || t.digitoNossoNumero.isEmpty())
        motivo = QStringLiteral("o Nosso Número não foi emitido.");
    else if (t.centavos <= 0)
        motivo = QStringLiteral("o valor deve ser maior do que zero.");
    else if (!t.vencimento.isValid() || !t.emissao.isValid())
        motivo = QStringLiteral("falta a data de vencimento ou de emissão.");
    else if (t.tipoPessoa != 1 && t.tipoPessoa != 2)
        motivo = QStringLiteral("o tipo de pessoa do sacado não é conhecido.");
    else if (t.documento.size() != (t.tipoPessoa == 1 ? 11 : 14) || !gfValidarCpfCnpj(t.documento))
        motivo = QStringLiteral("o CPF/CNPJ do sacado não é válido.");
    else if (t.sacado.trimmed().isEmpty() || t.logradouro.trimmed().isEmpty() || t.bairro.trimmed().isEmpty()
             || t.cidade.trimmed().isEmpty() || t.uf.trimmed().size() != 2 || !soDigitos(t.cep, 8, 8))
        motivo = QStringLiteral("o endereço de cobrança do sacado está incompleto.");
    return motivo.isEmpty() ? QString() : nome + motivo;
}

ArquivoCnab gfMontarRemessaCnab400(const RemessaCnab& r)
{
    ArquivoCnab a;
    const BancoCobranca* banco = bancoComRemessa(r.conta.banco);
    if (!banco) {
        a.erro = QStringLiteral("O banco %1 não tem arquivo remessa: só os bancos %2.")
                     .arg(r.conta.banco, gfNumerosBancosComRemessa());
        return a;
    }
    if (r.titulos.isEmpty()) {
        a.erro = QStringLiteral("Nenhum título para o arquivo remessa.");
        return a;
    }
    if (!soDigitos(r.instrucao1, 1, 2) || !soDigitos(r.instrucao2, 1, 2)) {
        a.erro = QStringLiteral("Os códigos de instrução devem ter até 2 dígitos.");
        return a;
    }
    for (const TituloCnab& t : r.titulos) {
        a.erro = gfConsistirTituloCnab(r.conta.banco, t);
        if (!a.erro.isEmpty()) return a;
    }
    QStringList registros{banco->cabecalhoRemessa(r, 1)};
    for (const TituloCnab& t : r.titulos) registros << banco->detalhesRemessa(r, t, int(registros.size()) + 1);
    RegistroCnab trailer('9');
    registros << trailer.fechar(int(registros.size()) + 1);
    for (const QString& s : registros) a.conteudo += s.toLatin1() + "\r\n";
    return a;
}

} // namespace cobranca

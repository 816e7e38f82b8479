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

// "12.345-6": the digits with the dots taken out, and the digit after the last '-'.
void separarDigitoCnab(const QString& texto, QString& numero, QString& digito)
{
    QString t = texto.trimmed();
    t.remove(QLatin1Char('.'));
    const qsizetype traco = t.lastIndexOf(QLatin1Char('-'));
    numero = traco < 0 ? t : t.left(traco).trimmed();
    digito = traco < 0 ? QString() : t.mid(traco + 1).trimmed();
}

QString normalizarCampoContaCnab(const QString& nome, const QString& nomeDigito, int largura, QString& numero,
                                 QString& digito)
{
    QString n, embutido;
    separarDigitoCnab(numero, n, embutido);
    const QString separado = digito.trimmed();
    if (!soDigitos(n, 1, 1000))
        return QStringLiteral("o campo \"%1\" aceita só dígitos: \"%2\".").arg(nome, numero.trimmed());
    if (n.size() > largura)
        return QStringLiteral("o campo \"%1\" tem mais de %2 dígitos: \"%3\".").arg(nome).arg(largura).arg(n);
    if (!embutido.isEmpty() && !separado.isEmpty() && embutido != separado)
        return QStringLiteral("o dígito \"%1\" do campo \"%2\" não confere com o \"%3\" \"%4\".")
            .arg(embutido, nome, nomeDigito, separado);
    const QString d = separado.isEmpty() ? embutido : separado;
    if (!d.isEmpty() && !soDigitos(d, 1, 1))
        return QStringLiteral("o campo \"%1\" aceita um dígito: \"%2\".").arg(nomeDigito, d);
    numero = n;
    digito = d;
    return {};
}

} // namespace

QString gfNormalizarContaCnab(ContaCnab& c)
{
    const BancoCobranca* banco = bancoComRemessa(c.banco);
    if (!banco) return {};
    QString erro = normalizarCampoContaCnab(QStringLiteral("Agência"), QStringLiteral("Dígito da Agência"),
                                            banco->larguraAgenciaRemessa, c.agencia, c.digitoAgencia);
    if (erro.isEmpty())
        erro = normalizarCampoContaCnab(QStringLiteral("Conta"), QStringLiteral("Dígito da Conta"), banco->larguraConta,
                                        c.conta, c.digitoConta);
    if (erro.isEmpty() && c.digitoConta.isEmpty()) erro = QStringLiteral("falta o \"Dígito da Conta\".");
    return erro.isEmpty() ? QString() : QStringLiteral("Conta corrente: ") + erro;
}

QString gfEnderecoCnab(const TituloCnab& t, int largura, bool comBairro, QString* erro)
{
    constexpr int kMinimoRua = 20;
    constexpr int kMinimoParte = 4;
    const QString rua = gfTextoCnab(t.logradouro).simplified();
    const QString numero = gfTextoCnab(t.numeroEndereco).simplified();
    const QString sufixo = numero.isEmpty() ? QString() : QStringLiteral(", ") + numero;
    struct Parte {
        QString separador, texto;
    };
    QList<Parte> partes;
    const QString complemento = gfTextoCnab(t.complemento).simplified();
    if (!complemento.isEmpty()) partes << Parte{QStringLiteral(" - "), complemento};
    const QString bairro = gfTextoCnab(t.bairro).simplified();
    if (comBairro && !bairro.isEmpty()) partes << Parte{QStringLiteral(" "), bairro};

    const int espaco = largura - int(sufixo.size());
    if (espaco < kMinimoParte) {
        if (erro)
            *erro = QStringLiteral("o número do endereço \"%1\" não cabe nos %2 caracteres do endereço.")
                        .arg(numero)
                        .arg(largura);
        return {};
    }
    int extras = 0;
    for (const Parte& p : partes) extras += int(p.separador.size() + p.texto.size());
    int tamanhoRua = std::min(int(rua.size()), std::max(std::min(kMinimoRua, espaco), espaco - extras));
    int sobra = espaco - tamanhoRua;
    QString resto;
    for (const Parte& p : partes) {
        const int inteiro = int(p.separador.size() + p.texto.size());
        if (inteiro <= sobra) {
            resto += p.separador + p.texto;
            sobra -= inteiro;
        } else if (sobra - p.separador.size() >= kMinimoParte) {
            resto += p.separador + p.texto.left(sobra - p.separador.size()).trimmed();
            sobra = 0;
        }
    }
    // What a part left unused goes back to the street.
    tamanhoRua = std::min(int(rua.size()), largura - int(sufixo.size() + resto.size()));
    return rua.left(tamanhoRua).trimmed() + sufixo + resto;
}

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
    RemessaCnab n = r;
    a.erro = gfNormalizarContaCnab(n.conta);
    if (!a.erro.isEmpty()) return a;
    for (const TituloCnab& t : r.titulos) {
        a.erro = gfConsistirTituloCnab(r.conta.banco, t);
        if (!a.erro.isEmpty()) return a;
    }
    QString erro;
    QStringList registros{banco->cabecalhoRemessa(n, 1, erro)};
    if (!erro.isEmpty()) {
        a.erro = QStringLiteral("Arquivo remessa: ") + erro;
        return a;
    }
    for (const TituloCnab& t : r.titulos) {
        registros << banco->detalhesRemessa(n, t, int(registros.size()) + 1, erro);
        if (!erro.isEmpty()) {
            a.erro = QStringLiteral("Título %1 (%2): ").arg(t.lancamentoID).arg(t.sacado.trimmed()) + erro;
            return a;
        }
    }
    RegistroCnab trailer('9');
    registros << trailer.fechar(int(registros.size()) + 1, erro);
    if (!erro.isEmpty()) {
        a.erro = QStringLiteral("Arquivo remessa: ") + erro;
        return a;
    }
    for (const QString& s : registros) a.conteudo += s.toLatin1() + "\r\n";
    return a;
}

} // namespace cobranca

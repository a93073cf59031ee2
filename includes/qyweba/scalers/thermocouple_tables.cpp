#include "includes/qyweba/scalers/thermocouple_tables.h"

namespace nVUXO_15_2::nQYWEBA100 {
namespace {

// The figures are those of NIST Monograph 175.
// clang-format off

constexpr double gTypeB_TempToVolts_Range1[] = {
    0, -2.4650818346e-1, 5.9040421171e-3, -1.3257931636e-6, 1.5668291901e-9, -1.694452924e-12,
    6.2990347094e-16};
constexpr double gTypeB_TempToVolts_Range2[] = {
    -3.8938168621e+3, 2.857174747e+1, -8.4885104785e-2, 1.5785280164e-4, -1.6835344864e-7,
    1.1109794013e-10, -4.4515431033e-14, 9.8975640821e-18, -9.3791330289e-22};
constexpr tRange gTypeB_TempToVolts_Ranges[] = {
    gTypeB_TempToVolts_Range1, gTypeB_TempToVolts_Range2};
constexpr double gTypeB_TempToVolts_RangeBoundaries[] = {630.615};
constexpr tRangeContainer gTypeB_TempToVolts_RangeContainer = {
    gTypeB_TempToVolts_RangeBoundaries, gTypeB_TempToVolts_Ranges};

constexpr double gTypeB_VoltsToTemp_Range1[] = {
    9.8423321e+1, 6.99715e-1, -8.4765304e-4, 1.0052644e-6, -8.3345952e-10, 4.5508542e-13,
    -1.5523037e-16, 2.988675e-20, -2.474286e-24};
constexpr double gTypeB_VoltsToTemp_Range2[] = {
    2.1315071e+2, 2.8510504e-1, -5.2742887e-5, 9.9160804e-9, -1.2965303e-12, 1.119587e-16,
    -6.0625199e-21, 1.8661696e-25, -2.4878585e-30};
constexpr tRange gTypeB_VoltsToTemp_Ranges[] = {
    gTypeB_VoltsToTemp_Range1, gTypeB_VoltsToTemp_Range2};
constexpr double gTypeB_VoltsToTemp_RangeBoundaries[] = {2431};
constexpr tRangeContainer gTypeB_VoltsToTemp_RangeContainer = {
    gTypeB_VoltsToTemp_RangeBoundaries, gTypeB_VoltsToTemp_Ranges};

constexpr double gTypeE_TempToVolts_Range1[] = {
    0, 5.8665508708e+1, 4.5410977124e-2, -7.7998048686e-4, -2.5800160843e-5, -5.9452583057e-7,
    -9.3214058667e-9, -1.0287605534e-10, -8.0370123621e-13, -4.3979497391e-15, -1.6414776355e-17,
    -3.9673619516e-20, -5.5827328721e-23, -3.4657842013e-26};
constexpr double gTypeE_TempToVolts_Range2[] = {
    0, 5.866550871e+1, 4.5032275582e-2, 2.8908407212e-5, -3.3056896652e-7, 6.502440327e-10,
    -1.9197495504e-13, -1.2536600497e-15, 2.1489217569e-18, -1.4388041782e-21, 3.5960899481e-25};
constexpr tRange gTypeE_TempToVolts_Ranges[] = {
    gTypeE_TempToVolts_Range1, gTypeE_TempToVolts_Range2};
constexpr double gTypeE_TempToVolts_RangeBoundaries[] = {0};
constexpr tRangeContainer gTypeE_TempToVolts_RangeContainer = {
    gTypeE_TempToVolts_RangeBoundaries, gTypeE_TempToVolts_Ranges};

constexpr double gTypeE_VoltsToTemp_Range1[] = {
    0, 1.6977288e-2, -4.351497e-7, -1.5859697e-10, -9.2502871e-14, -2.6084314e-17, -4.1360199e-21,
    -3.403403e-25, -1.156489e-29};
constexpr double gTypeE_VoltsToTemp_Range2[] = {
    0, 1.7057035e-2, -2.3301759e-7, 6.5435585e-12, -7.3562749e-17, -1.7896001e-21, 8.4036165e-26,
    -1.3735879e-30, 1.0629823e-35, -3.2447087e-41};
constexpr tRange gTypeE_VoltsToTemp_Ranges[] = {
    gTypeE_VoltsToTemp_Range1, gTypeE_VoltsToTemp_Range2};
constexpr double gTypeE_VoltsToTemp_RangeBoundaries[] = {0};
constexpr tRangeContainer gTypeE_VoltsToTemp_RangeContainer = {
    gTypeE_VoltsToTemp_RangeBoundaries, gTypeE_VoltsToTemp_Ranges};

constexpr double gTypeJ_TempToVolts_Range1[] = {
    0, 5.0381187815e+1, 3.047583693e-2, -8.568106572e-5, 1.3228195295e-7, -1.7052958337e-10,
    2.0948090697e-13, -1.2538395336e-16, 1.5631725697e-20};
constexpr double gTypeJ_TempToVolts_Range2[] = {
    2.9645625681e+5, -1.4976127786e+3, 3.1787103924e+0, -3.1847686701e-3, 1.5720819004e-6,
    -3.0691369056e-10};
constexpr tRange gTypeJ_TempToVolts_Ranges[] = {
    gTypeJ_TempToVolts_Range1, gTypeJ_TempToVolts_Range2};
constexpr double gTypeJ_TempToVolts_RangeBoundaries[] = {760};
constexpr tRangeContainer gTypeJ_TempToVolts_RangeContainer = {
    gTypeJ_TempToVolts_RangeBoundaries, gTypeJ_TempToVolts_Ranges};

constexpr double gTypeJ_VoltsToTemp_Range1[] = {
    0, 1.9528268e-2, -1.2286185e-6, -1.0752178e-9, -5.9086933e-13, -1.7256713e-16, -2.8131513e-20,
    -2.396337e-24, -8.3823321e-29};
constexpr double gTypeJ_VoltsToTemp_Range2[] = {
    0, 1.978425e-2, -2.001204e-7, 1.036969e-11, -2.549687e-16, 3.585153e-21, -5.344285e-26,
    5.09989e-31};
constexpr double gTypeJ_VoltsToTemp_Range3[] = {
    -3.11358187e+3, 3.00543684e-1, -9.9477323e-6, 1.7027663e-10, -1.43033468e-15, 4.73886084e-21};
constexpr tRange gTypeJ_VoltsToTemp_Ranges[] = {
    gTypeJ_VoltsToTemp_Range1, gTypeJ_VoltsToTemp_Range2, gTypeJ_VoltsToTemp_Range3};
constexpr double gTypeJ_VoltsToTemp_RangeBoundaries[] = {0, 42919};
constexpr tRangeContainer gTypeJ_VoltsToTemp_RangeContainer = {
    gTypeJ_VoltsToTemp_RangeBoundaries, gTypeJ_VoltsToTemp_Ranges};

constexpr double gTypeK_TempToVolts_Range1[] = {
    0, 3.9450128025e+1, 2.3622373598e-2, -3.2858906784e-4, -4.9904828777e-6, -6.7509059173e-8,
    -5.7410327428e-10, -3.1088872894e-12, -1.0451609365e-14, -1.9889266878e-17, -1.6322697486e-20};
constexpr double gTypeK_TempToVolts_Range2[] = {
    -1.7600413686e+1, 3.8921204975e+1, 1.8558770032e-2, -9.9457592874e-5, 3.1840945719e-7,
    -5.6072844889e-10, 5.6075059059e-13, -3.2020720003e-16, 9.7151147152e-20, -1.2104721275e-23};
constexpr tRange gTypeK_TempToVolts_Ranges[] = {
    gTypeK_TempToVolts_Range1, gTypeK_TempToVolts_Range2};
constexpr double gTypeK_TempToVolts_RangeBoundaries[] = {0};
constexpr double gTypeK_TempToVolts_AlphaValues[] = {118.5976, -0.0001183432, 126.9686};
constexpr tRangeContainer gTypeK_TempToVolts_RangeContainer = {
    gTypeK_TempToVolts_RangeBoundaries, gTypeK_TempToVolts_Ranges, gTypeK_TempToVolts_AlphaValues};

constexpr double gTypeK_VoltsToTemp_Range1[] = {
    0, 2.5173462e-2, -1.1662878e-6, -1.0833638e-9, -8.977354e-13, -3.7342377e-16, -8.6632643e-20,
    -1.0450598e-23, -5.1920577e-28};
constexpr double gTypeK_VoltsToTemp_Range2[] = {
    0, 2.508355e-2, 7.860106e-8, -2.503131e-10, 8.31527e-14, -1.228034e-17, 9.804036e-22,
    -4.41303e-26, 1.057734e-30, -1.052755e-35};
constexpr double gTypeK_VoltsToTemp_Range3[] = {
    -1.318058e+2, 4.830222e-2, -1.646031e-6, 5.464731e-11, -9.650715e-16, 8.802193e-21,
    -3.11081e-26};
constexpr tRange gTypeK_VoltsToTemp_Ranges[] = {
    gTypeK_VoltsToTemp_Range1, gTypeK_VoltsToTemp_Range2, gTypeK_VoltsToTemp_Range3};
constexpr double gTypeK_VoltsToTemp_RangeBoundaries[] = {0, 20644};
constexpr tRangeContainer gTypeK_VoltsToTemp_RangeContainer = {
    gTypeK_VoltsToTemp_RangeBoundaries, gTypeK_VoltsToTemp_Ranges};

constexpr double gTypeN_TempToVolts_Range1[] = {
    0, 2.6159105962e+1, 1.0957484228e-2, -9.3841111554e-5, -4.6412039759e-8, -2.6303357716e-9,
    -2.2653438003e-11, -7.6089300791e-14, -9.3419667835e-17};
constexpr double gTypeN_TempToVolts_Range2[] = {
    0, 2.5929394601e+1, 1.571014188e-2, 4.3825627237e-5, -2.5261169794e-7, 6.4311819339e-10,
    -1.0063471519e-12, 9.9745338992e-16, -6.0863245607e-19, 2.0849229339e-22, -3.0682196151e-26};
constexpr tRange gTypeN_TempToVolts_Ranges[] = {
    gTypeN_TempToVolts_Range1, gTypeN_TempToVolts_Range2};
constexpr double gTypeN_TempToVolts_RangeBoundaries[] = {0};
constexpr tRangeContainer gTypeN_TempToVolts_RangeContainer = {
    gTypeN_TempToVolts_RangeBoundaries, gTypeN_TempToVolts_Ranges};

constexpr double gTypeN_VoltsToTemp_Range1[] = {
    0, 3.8436847e-2, 1.1010485e-6, 5.2229312e-9, 7.2060525e-12, 5.8488586e-15, 2.7754916e-18,
    7.7075166e-22, 1.1582665e-25, 7.3138868e-30};
constexpr double gTypeN_VoltsToTemp_Range2[] = {
    0, 3.86896e-2, -1.08267e-6, 4.70205e-11, -2.12169e-18, -1.17272e-19, 5.3928e-24, -7.98156e-29};
constexpr double gTypeN_VoltsToTemp_Range3[] = {
    1.972485e+1, 3.300943e-2, -3.915159e-7, 9.855391e-12, -1.274371e-16, 7.767022e-22};
constexpr tRange gTypeN_VoltsToTemp_Ranges[] = {
    gTypeN_VoltsToTemp_Range1, gTypeN_VoltsToTemp_Range2, gTypeN_VoltsToTemp_Range3};
constexpr double gTypeN_VoltsToTemp_RangeBoundaries[] = {0, 20613};
constexpr tRangeContainer gTypeN_VoltsToTemp_RangeContainer = {
    gTypeN_VoltsToTemp_RangeBoundaries, gTypeN_VoltsToTemp_Ranges};

constexpr double gTypeR_TempToVolts_Range1[] = {
    0, 5.28961729765e+0, 1.39166589782e-2, -2.38855693017e-5, 3.56916001063e-8, -4.62347666298e-11,
    5.00777441034e-14, -3.73105886191e-17, 1.57716482367e-20, -2.81038625251e-24};
constexpr double gTypeR_TempToVolts_Range2[] = {
    2.95157925316e+3, -2.52061251332e+0, 1.59564501865e-2, -7.64085947576e-6, 2.05305291024e-9,
    -2.93359668173e-13};
constexpr double gTypeR_TempToVolts_Range3[] = {
    1.52232118209e+5, -2.68819888545e+2, 1.71280280471e-1, -3.45895706453e-5, -9.34633971046e-12};
constexpr tRange gTypeR_TempToVolts_Ranges[] = {
    gTypeR_TempToVolts_Range1, gTypeR_TempToVolts_Range2, gTypeR_TempToVolts_Range3};
constexpr double gTypeR_TempToVolts_RangeBoundaries[] = {1064.18, 1664.5};
constexpr tRangeContainer gTypeR_TempToVolts_RangeContainer = {
    gTypeR_TempToVolts_RangeBoundaries, gTypeR_TempToVolts_Ranges};

constexpr double gTypeR_VoltsToTemp_Range1[] = {
    0, 1.889138e-1, -9.383529e-5, 1.3068619e-7, -2.270358e-10, 3.5145659e-13, -3.89539e-16,
    2.8239471e-19, -1.2607281e-22, 3.1353611e-26, -3.3187769e-30};
constexpr double gTypeR_VoltsToTemp_Range2[] = {
    1.334584505e+1, 1.472644573e-1, -1.844024844e-5, 4.031129726e-9, -6.24942836e-13,
    6.468412046e-17, -4.458750426e-21, 1.994710149e-25, -5.31340179e-30, 6.481976217e-35};
constexpr double gTypeR_VoltsToTemp_Range3[] = {
    -8.199599416e+1, 1.553962042e-1, -8.342197663e-6, 4.279433549e-10, -1.19157791e-14,
    1.492290091e-19};
constexpr double gTypeR_VoltsToTemp_Range4[] = {
    3.406177836e+4, -7.023729171e+0, 5.582903813e-4, -1.952394635e-8, 2.560740231e-13};
constexpr tRange gTypeR_VoltsToTemp_Ranges[] = {
    gTypeR_VoltsToTemp_Range1, gTypeR_VoltsToTemp_Range2, gTypeR_VoltsToTemp_Range3,
    gTypeR_VoltsToTemp_Range4};
constexpr double gTypeR_VoltsToTemp_RangeBoundaries[] = {1923, 13228, 19739};
constexpr tRangeContainer gTypeR_VoltsToTemp_RangeContainer = {
    gTypeR_VoltsToTemp_RangeBoundaries, gTypeR_VoltsToTemp_Ranges};

constexpr double gTypeS_TempToVolts_Range1[] = {
    0, 5.40313308631e+0, 1.2593428974e-2, -2.32477968689e-5, 3.22028823036e-8, -3.31465196389e-11,
    2.55744251786e-14, -1.25068871393e-17, 2.71443176145e-21};
constexpr double gTypeS_TempToVolts_Range2[] = {
    1.32900444085e+3, 3.34509311344e+0, 6.54805192818e-3, -1.64856259209e-6, 1.29989605174e-11};
constexpr double gTypeS_TempToVolts_Range3[] = {
    1.46628232636e+5, -2.58430516752e+2, 1.63693574641e-1, -3.30439046987e-5, -9.43223690612e-12};
constexpr tRange gTypeS_TempToVolts_Ranges[] = {
    gTypeS_TempToVolts_Range1, gTypeS_TempToVolts_Range2, gTypeS_TempToVolts_Range3};
constexpr double gTypeS_TempToVolts_RangeBoundaries[] = {1064.18, 1664.5};
constexpr tRangeContainer gTypeS_TempToVolts_RangeContainer = {
    gTypeS_TempToVolts_RangeBoundaries, gTypeS_TempToVolts_Ranges};

constexpr double gTypeS_VoltsToTemp_Range1[] = {
    0, 1.8494946e-1, -8.00504062e-5, 1.0223743e-7, -1.52248592e-10, 1.88821343e-13, -1.59085941e-16,
    8.2302788e-20, -2.34181944e-23, 2.7978626e-27};
constexpr double gTypeS_VoltsToTemp_Range2[] = {
    1.291507177e+1, 1.466298863e-1, -1.534713402e-5, 3.145945973e-9, -4.163257839e-13,
    3.187963771e-17, -1.2916375e-21, 2.183475087e-26, -1.447379511e-31, 8.211272125e-36};
constexpr double gTypeS_VoltsToTemp_Range3[] = {
    -8.087801117e+1, 1.621573104e-1, -8.536869453e-6, 4.719686976e-10, -1.441693666e-14,
    2.08161889e-19};
constexpr double gTypeS_VoltsToTemp_Range4[] = {
    5.333875126e+4, -1.235892298e+1, 1.092657613e-3, -4.265693686e-8, 6.24720542e-13};
constexpr tRange gTypeS_VoltsToTemp_Ranges[] = {
    gTypeS_VoltsToTemp_Range1, gTypeS_VoltsToTemp_Range2, gTypeS_VoltsToTemp_Range3,
    gTypeS_VoltsToTemp_Range4};
constexpr double gTypeS_VoltsToTemp_RangeBoundaries[] = {1874, 11950, 17536};
constexpr tRangeContainer gTypeS_VoltsToTemp_RangeContainer = {
    gTypeS_VoltsToTemp_RangeBoundaries, gTypeS_VoltsToTemp_Ranges};

constexpr double gTypeT_TempToVolts_Range1[] = {
    0, 3.8748106364e+1, 4.4194434347e-2, 1.1844323105e-4, 2.0032973554e-5, 9.0138019559e-7,
    2.2651156593e-8, 3.6071154205e-10, 3.8493939883e-12, 2.8213521925e-14, 1.4251594779e-16,
    4.8768662286e-19, 1.079553927e-21, 1.3945027062e-24, 7.9795153927e-28};
constexpr double gTypeT_TempToVolts_Range2[] = {
    0, 3.8748106364e+1, 3.329222788e-2, 2.0618243404e-4, -2.1882256846e-6, 1.0996880928e-8,
    -3.0815758772e-11, 4.547913529e-14, -2.7512901673e-17};
constexpr tRange gTypeT_TempToVolts_Ranges[] = {
    gTypeT_TempToVolts_Range1, gTypeT_TempToVolts_Range2};
constexpr double gTypeT_TempToVolts_RangeBoundaries[] = {0};
constexpr tRangeContainer gTypeT_TempToVolts_RangeContainer = {
    gTypeT_TempToVolts_RangeBoundaries, gTypeT_TempToVolts_Ranges};

constexpr double gTypeT_VoltsToTemp_Range1[] = {
    0, 2.5949192e-2, -2.1316967e-7, 7.9018692e-10, 4.2527777e-13, 1.3304473e-16, 2.0241446e-20,
    1.2668171e-24};
constexpr double gTypeT_VoltsToTemp_Range2[] = {
    0, 2.5928e-2, -7.602961e-7, 4.637791e-11, -2.165394e-15, 6.048144e-20, -7.293422e-25};
constexpr tRange gTypeT_VoltsToTemp_Ranges[] = {
    gTypeT_VoltsToTemp_Range1, gTypeT_VoltsToTemp_Range2};
constexpr double gTypeT_VoltsToTemp_RangeBoundaries[] = {0};
constexpr tRangeContainer gTypeT_VoltsToTemp_RangeContainer = {
    gTypeT_VoltsToTemp_RangeBoundaries, gTypeT_VoltsToTemp_Ranges};

// clang-format on

struct tThermocouple {
  uint32_t type;
  const tRangeContainer* tempToVolts;
  const tRangeContainer* voltsToTemp;
};

constexpr tThermocouple kThermocouples[] = {
    {10047, &gTypeB_TempToVolts_RangeContainer, &gTypeB_VoltsToTemp_RangeContainer},
    {10055, &gTypeE_TempToVolts_RangeContainer, &gTypeE_VoltsToTemp_RangeContainer},
    {10072, &gTypeJ_TempToVolts_RangeContainer, &gTypeJ_VoltsToTemp_RangeContainer},
    {10073, &gTypeK_TempToVolts_RangeContainer, &gTypeK_VoltsToTemp_RangeContainer},
    {10077, &gTypeN_TempToVolts_RangeContainer, &gTypeN_VoltsToTemp_RangeContainer},
    {10082, &gTypeR_TempToVolts_RangeContainer, &gTypeR_VoltsToTemp_RangeContainer},
    {10085, &gTypeS_TempToVolts_RangeContainer, &gTypeS_VoltsToTemp_RangeContainer},
    {10086, &gTypeT_TempToVolts_RangeContainer, &gTypeT_VoltsToTemp_RangeContainer},
};

tThermocouple FindThermocouple(uint32_t type) {
  for (const tThermocouple& thermocouple : kThermocouples) {
    if (thermocouple.type == type) return thermocouple;
  }
  return {};
}

}  // namespace

const tRangeContainer* getTempToVoltsRangeContainer(uint32_t type) {
  return FindThermocouple(type).tempToVolts;
}

const tRangeContainer* getVoltsToTempRangeContainer(uint32_t type) {
  return FindThermocouple(type).voltsToTemp;
}

}  // namespace nVUXO_15_2::nQYWEBA100
